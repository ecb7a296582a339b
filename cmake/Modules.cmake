# Every module under src/ is one static library made of the sources in its folder.
# verlanto_module(NAME [DEPS target...]) creates verlanto_NAME, a logic library: it must not reach
# QtWidgets, so everything it does can be tested without a display (see verlanto_check_logic_targets).
function(verlanto_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(verlanto_${name} STATIC ${sources})
    target_include_directories(verlanto_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(verlanto_${name} PUBLIC ${ARG_DEPS})
    verlanto_compile_together(verlanto_${name})
    set_property(GLOBAL APPEND PROPERTY VERLANTO_LOGIC_TARGETS verlanto_${name})
endfunction()

# verlanto_window_module(NAME [DEPS target...]) creates verlanto_NAME for the windows of a module;
# it links QtWidgets, and only such targets and the program itself may.
function(verlanto_window_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(verlanto_${name} STATIC ${sources})
    target_include_directories(verlanto_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(verlanto_${name} PUBLIC ${ARG_DEPS} Qt6::Widgets)
    set_target_properties(verlanto_${name} PROPERTIES AUTOMOC ON)
    verlanto_compile_together(verlanto_${name})
endfunction()

# Collects every target `target` links, directly or through the targets it links.
function(verlanto_linked_targets target out)
    set(seen "")
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        if(NOT TARGET ${current} OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(type ${current} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            # $<LINK_ONLY:x> and similar wrappers still link x.
            string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" link "${link}")
            list(APPEND pending ${link})
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when a logic library reaches QtWidgets.
function(verlanto_check_logic_targets)
    get_property(logic GLOBAL PROPERTY VERLANTO_LOGIC_TARGETS)
    foreach(target IN LISTS logic)
        verlanto_linked_targets(${target} linked)
        foreach(forbidden Qt6::Widgets Qt::Widgets)
            if(forbidden IN_LIST linked)
                message(FATAL_ERROR "${target} links ${forbidden}: logic libraries stay free of "
                    "windows; put window code in a verlanto_window_module target")
            endif()
        endforeach()
    endforeach()
endfunction()

# verlanto_test(MODULE [SHARDS n] [THREADED [pattern...]] [DEPS target...]
#               [TEST_PROPERTIES name value...])
# builds tests/MODULE/*.cpp into test_MODULE and registers it with CTest: the whole program in one
# process, or split into n shards of its test cases (GoogleTest's own sharding) that CTest runs side
# by side. A process per test case would start the program, Qt and the sanitizers' runtime
# hundreds of times over.
# THREADED marks a program with tests of code that runs on several threads; the GoogleTest filter
# patterns name the test suites that start threads (every suite when none are given). A
# ThreadSanitizer build registers only those suites, of threaded programs only, and its target
# threaded_tests builds those programs: the other tests run on one thread, where the sanitizer has
# nothing to find.
function(verlanto_test module)
    cmake_parse_arguments(ARG "" "SHARDS" "THREADED;DEPS;TEST_PROPERTIES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(test_${module} ${sources})
    target_link_libraries(test_${module} PRIVATE verlanto_${module} ${ARG_DEPS} GTest::gtest_main)
    target_include_directories(test_${module} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    verlanto_compile_together(test_${module})

    set(threaded FALSE)
    if(ARG_THREADED OR "THREADED" IN_LIST ARG_KEYWORDS_MISSING_VALUES)
        set(threaded TRUE)
        add_dependencies(threaded_tests test_${module})
    endif()
    set(command test_${module})
    set(labels "")
    if(VERLANTO_SANITIZE STREQUAL "thread")
        if(NOT threaded)
            return()
        endif()
        if(ARG_THREADED)
            list(JOIN ARG_THREADED ":" filter)
            list(APPEND command --gtest_filter=${filter})
        endif()
    endif()
    if(threaded)
        set(labels LABELS threads)
    endif()
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
        set(test ${module})
        if(ARG_SHARDS GREATER 1)
            math(EXPR number "${shard} + 1")
            set(test "${module}-${number}of${ARG_SHARDS}")
        endif()
        add_test(NAME ${test} COMMAND ${command})
        set_tests_properties(${test} PROPERTIES ${labels} ${ARG_TEST_PROPERTIES}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
endfunction()

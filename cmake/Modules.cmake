# Every module under src/ is one static library made of the sources in its folder.
# verlanto_module(NAME [DEPS target...]) creates verlanto_NAME.
function(verlanto_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(verlanto_${name} STATIC ${sources})
    target_include_directories(verlanto_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(verlanto_${name} PUBLIC ${ARG_DEPS})
endfunction()

# verlanto_test(MODULE [DEPS target...]) builds tests/MODULE/*.cpp into test_MODULE and registers
# every test case with CTest.
function(verlanto_test module)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(test_${module} ${sources})
    target_link_libraries(test_${module} PRIVATE verlanto_${module} ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_include_directories(test_${module} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(test_${module}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()

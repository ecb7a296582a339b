# Headers most files include, parsed once per build into a precompiled header instead of once per
# file. Each set is compiled by a small object library of its own; the modules and test programs
# reuse the set that matches what they link (verlanto_compile_together).
#
# A compiler takes a precompiled header only for files compiled with the same language options and
# with definitions that agree with its own. So the owners link the least that their headers need:
# a reusing target may add definitions (QT_NETWORK_LIB, the test programs' paths), never change one,
# and OpenMP stays out (verlanto_openmp gives it to single files that skip the shared header).
# -Winvalid-pch turns a header the compiler would quietly parse again into an error.
add_compile_options(-Winvalid-pch)

set(VERLANTO_PCH_CORE <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <memory>
    <optional> <vector> <QDir> <QFile> <QFileInfo> <QString> <QStringList> <QColor> <QImage>
    <QPainter>)
set(VERLANTO_PCH_WIDGETS <QHBoxLayout> <QLabel> <QProgressBar> <QPushButton> <QVBoxLayout>
    <QWidget>)
set(VERLANTO_PCH_TESTS <gtest/gtest.h> <QTemporaryDir>)

find_package(GTest REQUIRED)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled_headers.cpp CONTENT "")

function(verlanto_pch_owner name)
    cmake_parse_arguments(ARG "" "" "LINKS;HEADERS" ${ARGN})
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/precompiled_headers.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

verlanto_pch_owner(verlanto_pch_logic LINKS Qt6::Gui HEADERS ${VERLANTO_PCH_CORE})
verlanto_pch_owner(verlanto_pch_windows LINKS Qt6::Widgets
    HEADERS ${VERLANTO_PCH_CORE} ${VERLANTO_PCH_WIDGETS})
verlanto_pch_owner(verlanto_pch_tests LINKS Qt6::Gui GTest::gtest
    HEADERS ${VERLANTO_PCH_CORE} ${VERLANTO_PCH_TESTS})
verlanto_pch_owner(verlanto_pch_window_tests LINKS Qt6::Widgets GTest::gtest
    HEADERS ${VERLANTO_PCH_CORE} ${VERLANTO_PCH_WIDGETS} ${VERLANTO_PCH_TESTS})

# Each target's sources are compiled a few files at a time as one unit, so that what they share
# is compiled once per batch. Files of a target therefore keep their file-local names apart.
option(VERLANTO_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(VERLANTO_UNITY_BATCH 8)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Batched files count as headers to GCC, which then warns of every test fixture in an
    # anonymous namespace.
    add_compile_options(-Wno-subobject-linkage)
endif()

# verlanto_compile_together(TARGET) batches TARGET's sources and lets them reuse the precompiled
# header that fits what TARGET links. Targets that do not reach QtGui are small and parse their few
# headers themselves.
function(verlanto_compile_together target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${VERLANTO_UNITY_BUILD}
        UNITY_BUILD_BATCH_SIZE ${VERLANTO_UNITY_BATCH})
    verlanto_linked_targets(${target} linked)
    if(NOT Qt6::Gui IN_LIST linked)
        return()
    endif()
    set(owner verlanto_pch_logic)
    if(Qt6::Widgets IN_LIST linked)
        set(owner verlanto_pch_windows)
    endif()
    if(GTest::gtest IN_LIST linked OR GTest::gtest_main IN_LIST linked)
        if(Qt6::Widgets IN_LIST linked)
            set(owner verlanto_pch_window_tests)
        else()
            set(owner verlanto_pch_tests)
        endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# verlanto_openmp(TARGET FILE...) compiles the named files of TARGET, the ones whose loops run on
# every core, with OpenMP, and links its runtime into whatever links TARGET.
function(verlanto_openmp target)
    separate_arguments(flags UNIX_COMMAND "${OpenMP_CXX_FLAGS}")
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES
        COMPILE_OPTIONS "${flags}"
        INCLUDE_DIRECTORIES "${OpenMP_CXX_INCLUDE_DIRS}"
        SKIP_PRECOMPILE_HEADERS ON)
    target_link_libraries(${target} PRIVATE $<LINK_ONLY:OpenMP::OpenMP_CXX>)
endfunction()

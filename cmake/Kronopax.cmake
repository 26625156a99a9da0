# SPDX-License-Identifier: GPL-3.0-or-later
# Shared build settings for every target of the project.

function(kronopax_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(KRONOPAX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A module of rules: standard C++ only, no Qt. With KRONOPAX_SANITIZE the module
# and whatever links it are built with the address and undefined-behaviour
# sanitizers.
function(kronopax_std_module target)
  kronopax_warnings(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  if(KRONOPAX_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# An executable of a sanitized build reads cmake/lsan.supp by itself, so that
# a normal quit ends with exit code 0 and a leak of the program's own still
# fails the run.
function(kronopax_leak_options target)
  if(KRONOPAX_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/lsan_options.cpp)
    target_compile_definitions(${target}
      PRIVATE KRONOPAX_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  endif()
endfunction()

# A module that uses Qt (services, ui).
function(kronopax_qt_module target)
  kronopax_warnings(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# A module the program loads at its first need (services/program_module.h),
# built into one folder of the build tree and installed in the library
# folder's kronopax/.
set(KRONOPAX_MODULES_BUILT ${PROJECT_BINARY_DIR}/modules)
function(kronopax_program_module target)
  add_library(${target} MODULE ${ARGN})
  kronopax_qt_module(${target})
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${KRONOPAX_MODULES_BUILT})
  install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kronopax)
endfunction()

# One GoogleTest binary per module, registered with ctest. QT tests get a
# main() with a QApplication; the others GoogleTest's own main().
function(kronopax_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  kronopax_warnings(${name})
  if(T_QT)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/qt_test_main.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
    set(env "QT_QPA_PLATFORM=offscreen")
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
    set(env "")
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  kronopax_leak_options(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KRONOPAX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KRONOPAX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
endfunction()

# keltura_library(NAME DIR <dir> DEPS <targets...>)
# A static library of every .cpp under DIR (recursively), include root src/.
function(keltura_library name)
  cmake_parse_arguments(K "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${K_DIR}/*.cpp ${K_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${K_DEPS})
endfunction()

# keltura_test(NAME SOURCES <files...> DEPS <targets...>)
# One GoogleTest executable, run by ctest headless with a per-test temporary HOME.
function(keltura_test name)
  cmake_parse_arguments(K "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  # A test still being written may name files not there yet: skip it locally,
  # fail in strict (CI) builds.
  foreach(src ${K_SOURCES})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      if(KELTURA_WERROR)
        message(FATAL_ERROR "${name}: missing source ${src}")
      endif()
      message(WARNING "${name} skipped: missing source ${src}")
      # A stand-in target so the folder's other commands still apply.
      add_executable(${name} EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/support/QtTestMain.cpp)
      return()
    endif()
  endforeach()
  add_executable(${name} ${K_SOURCES})
  target_link_libraries(${name} PRIVATE ${K_DEPS} keltura_test_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KELTURA_APP_DIR="${KELTURA_APP_DIR}"
    KELTURA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KELTURA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT K_TIMEOUT)
    set(K_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${K_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELTURA_APP_DIR=${KELTURA_APP_DIR};ASAN_OPTIONS=detect_leaks=0;TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp")
endfunction()

# The shared test entry (a QApplication for every test, temporary per-user folders,
# the screen check after each step).
function(keltura_test_support)
  add_library(keltura_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/QtTestMain.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/ScreenCheck.cpp ${CMAKE_SOURCE_DIR}/tests/support/Xvfb.cpp)
  target_link_libraries(keltura_test_main PUBLIC GTest::gtest Qt6::Widgets keltura_native)
  target_include_directories(keltura_test_main PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(keltura_test_main PRIVATE KELTURA_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

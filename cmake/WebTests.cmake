# The unit suites that need neither GL, nor threads, nor other processes, built for node (-DGRABBAROO_WEB_TESTS=ON):
# the browser build's C library and compiler checked against the same tests as the desktop's. They read the
# machine's files as they are (NODERAWFS). `make web-unit` builds and runs them.
set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_custom_target(web_unit_tests)
function(web_suite name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${name} EXCLUDE_FROM_ALL ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} gtest gtest_main gmock)
  target_compile_definitions(${name} PRIVATE GRABBAROO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GRABBAROO_BINARY_DIR="${CMAKE_BINARY_DIR}" GRABBAROO_ASSETS_DIR="${WEB_ASSETS}")
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  set_target_properties(${name} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web-tests)
  add_dependencies(web_unit_tests ${name})
endfunction()
web_suite(web_test_base tests/unit/base engine_base)
web_suite(web_test_io tests/unit/io engine_io)
web_suite(web_test_storage tests/unit/storage engine_storage)
web_suite(web_test_text tests/unit/text engine_text)

# The browser build's page: web/main.cpp over the desktop's runner, written as index.html with its .js, .wasm
# and .data (the assets, one package fetched with a progress bar) into the build folder. WEB_ASSETS is the
# folder packed: the generated assets with the fallback faces beside them (see `make web`).
if(NOT WEB_ASSETS)
  message(FATAL_ERROR "the browser build needs -DWEB_ASSETS=<folder of the assets to pack>")
endif()
add_executable(grabbaroo web/main.cpp web/BrowserPage.cpp)
target_include_directories(grabbaroo PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(grabbaroo PRIVATE desktop_app)
if(NOT WEB_OUTPUT_DIR)
  set(WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR})
endif()
set_target_properties(grabbaroo PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${WEB_OUTPUT_DIR})
set_property(TARGET grabbaroo APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${WEB_ASSETS}/.staged)
# SDL 2.26's audio reaches for these two, which this emscripten leaves out unless asked; the first also starts
# the sound on the player's first touch, as browsers require. Given in a file: the build tool would mangle the
# '$' of their names on the command line.
set(library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(grabbaroo PRIVATE
  # Texture uploads use GL_UNPACK_ROW_LENGTH, which WebGL has from version 2.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # Debian's emcc calls its HTML minifier wrongly; the page is small anyway.
  -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','addRunDependency','removeRunDependency']"
  # SDL 2.26's audio reaches for two functions this emscripten leaves out unless asked (see above).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
  --preload-file ${WEB_ASSETS}@/assets)

option(GRABBAROO_WEB_TESTS "the unit suites that can run under node, built for it" OFF)
if(GRABBAROO_WEB_TESTS)
  include(cmake/WebTests.cmake)
endif()

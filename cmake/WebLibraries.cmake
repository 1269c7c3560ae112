# The browser build's libraries: the same targets the desktop build finds with pkg-config, made from the
# sysroot scripts/web-deps.sh builds with emcc (WEB_SYSROOT). Each library is linked by its full path, since
# emcc reads a bare -lSDL2_mixer as a request for one of its download ports.
if(NOT WEB_SYSROOT)
  message(FATAL_ERROR "the browser build needs -DWEB_SYSROOT=<folder scripts/web-deps.sh built>")
endif()
set(web_lib ${WEB_SYSROOT}/lib)
set(web_inc ${WEB_SYSROOT}/include)
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype png z sqlite3 chipmunk plist-2.0)
  if(NOT EXISTS ${web_lib}/lib${lib}.a)
    message(FATAL_ERROR "${web_lib}/lib${lib}.a is missing: run scripts/web-deps.sh")
  endif()
endforeach()

# pkg-config sees the sysroot alone, so an optional library the desktop build looks for is simply not found.
set(ENV{PKG_CONFIG_LIBDIR} ${web_lib}/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)

function(web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_inc}")
  list(TRANSFORM ARGN PREPEND ${web_lib}/lib)
  list(TRANSFORM ARGN APPEND .a)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

web_library(ZLIB::ZLIB z)
web_library(PkgConfig::SDL2 SDL2_image SDL2_ttf SDL2 png freetype z)
# The engine includes <SDL2/SDL.h> and SDL's own headers include each other by bare name.
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${web_inc}/SDL2")
web_library(PkgConfig::SDL2MIXER SDL2_mixer SDL2)
web_library(PkgConfig::SQLITE sqlite3)
web_library(PkgConfig::PLIST plist-2.0)
web_library(nlohmann_json::nlohmann_json)
set(CHIPMUNK_LIB ${web_lib}/libchipmunk.a)
# WebGL 2 comes with emscripten's own GL library; nothing to link by name.
add_library(OpenGL::GL INTERFACE IMPORTED)

# Where the headers are, for the guard that keeps the game's sources off SDL, GL, SQLite and Chipmunk.
set(SDL2_INCLUDE_DIRS ${web_inc}/SDL2)
set(SDL2MIXER_INCLUDE_DIRS ${web_inc}/SDL2)
set(CHIPMUNK_INCLUDE_DIR ${web_inc} CACHE PATH "chipmunk's headers (the web sysroot)")
set(SQLITE_HEADER_DIR ${web_inc} CACHE PATH "sqlite3.h (the web sysroot)")
set(OPENGL_INCLUDE_DIR ${EMSCRIPTEN_SYSROOT}/include)

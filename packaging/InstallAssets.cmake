# Run by `make install` and CPack: copies the generated assets (ASSETS_DIR) to ASSETS_DEST, each picture once.
# A picture that an atlas page holds (a row of atlas/index.txt) is drawn from the page, so its own PNG, which the
# build keeps for the asset checks and contact sheets, stays behind. The icons go to the desktop's icon folders
# instead. Which pictures are packed is known only once the assets are made, hence a script at install time.
file(STRINGS "${ASSETS_DIR}/atlas/index.txt" rows REGEX "^[^#-]")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^[^ ]+" picture "${row}")
  set("packed:${picture}" TRUE)
endforeach()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${ASSETS_DIR}" "${ASSETS_DIR}/*")
list(SORT files)
foreach(f IN LISTS files)
  if(f MATCHES "^icons/" OR f STREQUAL ".assetgen-output" OR DEFINED "packed:${f}")
    continue()
  endif()
  get_filename_component(dir "${f}" DIRECTORY)
  file(INSTALL "${ASSETS_DIR}/${f}" DESTINATION "${ASSETS_DEST}/${dir}")
endforeach()

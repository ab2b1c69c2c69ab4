# Mirrors one content folder into the resource folder: copies every file and removes those the
# content no longer has, so a deleted template cannot linger in a build.
#   cmake -DSRC=<content folder> -DDST=<resource folder> -P CopyContent.cmake
cmake_minimum_required(VERSION 3.20)
file(GLOB_RECURSE wanted RELATIVE "${SRC}" "${SRC}/*")
file(GLOB children RELATIVE "${SRC}" "${SRC}/*")
foreach(child IN LISTS children)
  if(IS_DIRECTORY "${SRC}/${child}" AND EXISTS "${DST}/${child}")
    file(GLOB_RECURSE present RELATIVE "${DST}" "${DST}/${child}/*")
    foreach(file IN LISTS present)
      if(NOT file IN_LIST wanted)
        file(REMOVE "${DST}/${file}")
      endif()
    endforeach()
  endif()
endforeach()
file(COPY "${SRC}/" DESTINATION "${DST}")

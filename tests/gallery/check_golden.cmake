# SPDX-License-Identifier: MIT
# Renders the gallery with zarn-gallery-raw and compares the SHA-256 of each
# layout's buffer with tests/gallery/golden.txt. The Win32 build checks the
# same values, so it must give the native build's bytes.
#   -DRENDER=program -DEMULATOR=runner (may be empty) -DOUT=dir -DGOLDEN=file
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND ${EMULATOR} "${RENDER}" . WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zarn-gallery-raw failed: ${rc}")
endif()

file(STRINGS "${GOLDEN}" entries REGEX "^[a-z0-9]+ [0-9a-f]+$")
if(NOT entries)
  message(FATAL_ERROR "no hashes in ${GOLDEN}")
endif()
set(failed "")
foreach(entry IN LISTS entries)
  string(REPLACE " " ";" entry "${entry}")
  list(GET entry 0 layout)
  list(GET entry 1 expected)
  set(raw "${OUT}/gallery-${layout}.raw")
  if(NOT EXISTS "${raw}")
    list(APPEND failed "${layout}: no ${raw}")
    continue()
  endif()
  file(SHA256 "${raw}" actual)
  if(NOT actual STREQUAL expected)
    list(APPEND failed "${layout}: ${actual}, golden ${expected}")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n  " text)
  message(FATAL_ERROR "gallery differs from its golden hashes:\n  ${text}\n"
    "Look at the images (bash scripts/gallery.sh); if the change is meant, "
    "regenerate hashes and images with: bash scripts/gallery.sh --update")
endif()
list(LENGTH entries n)
message(STATUS "gallery matches its golden hashes (${n} layouts)")

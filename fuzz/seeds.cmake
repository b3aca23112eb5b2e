# SPDX-License-Identifier: MIT
# Writes replay_seeds.inc: every file of fuzz/corpus as a byte array in the
# table kSeeds (sorted by name), and fuzz/sessions.txt as the string kPinned.
# Configuring again when either changes keeps the built-in copies current.
function(zarn_write_seeds out)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB seeds CONFIGURE_DEPENDS ${dir}/corpus/*)
  list(SORT seeds)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/sessions.txt)
  set(arrays "")
  set(table "")
  set(n 0)
  foreach(seed IN LISTS seeds)
    get_filename_component(name ${seed} NAME)
    file(READ ${seed} hex HEX)
    file(SIZE ${seed} size)
    string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
    # One byte more than the file, so that an empty seed is a legal array.
    string(APPEND arrays "const unsigned char kSeed${n}[] = {${bytes}0};\n")
    string(APPEND table "    {\"${name}\", kSeed${n}, ${size}},\n")
    math(EXPR n "${n} + 1")
  endforeach()
  file(READ ${dir}/sessions.txt pinned)
  file(CONFIGURE OUTPUT ${out} CONTENT "// Generated from fuzz/corpus and fuzz/sessions.txt by fuzz/seeds.cmake.
${arrays}
const Seed kSeeds[] = {
${table}};

const char kPinned[] = R\"pinned(${pinned})pinned\";
" @ONLY)
endfunction()

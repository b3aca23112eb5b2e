# SPDX-License-Identifier: MIT
# Reads the export list of include/zarn.h (its X(result, name, (params), bytes)
# entries) and writes the files generated from it: the Windows .def of the DLL,
# the .def of the import library, and the name lists the export tests compare
# against.
function(zarn_read_exports header out_names out_bytes)
  file(READ "${header}" content)
  # Line continuations would turn into escaped list separators; drop them first.
  string(REPLACE "\\" "" content "${content}")
  string(REGEX MATCHALL "\n[ \t]*X\\([^\n]*" lines "${content}")
  set(names "")
  set(bytes "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\n[ \t]*X\\([^,]+, *([A-Za-z_][A-Za-z0-9_]*), *\\(.*\\), *([0-9]+)\\)")
      list(APPEND names "${CMAKE_MATCH_1}")
      list(APPEND bytes "${CMAKE_MATCH_2}")
    else()
      message(FATAL_ERROR "unreadable export list entry: ${line}")
    endif()
  endforeach()
  set(${out_names} "${names}" PARENT_SCOPE)
  set(${out_bytes} "${bytes}" PARENT_SCOPE)
endfunction()

# `decorated`: the 32-bit stdcall names; otherwise (64-bit Windows) both .def
# files list the plain names.
function(zarn_write_export_files header dir dll_name decorated_exports)
  zarn_read_exports("${header}" names bytes)
  set(def "LIBRARY \"${dll_name}\"\nEXPORTS\n")
  set(imports "LIBRARY \"${dll_name}\"\nEXPORTS\n")
  set(plain "")
  set(decorated "")
  foreach(name b IN ZIP_LISTS names bytes)
    if(decorated_exports)
      string(APPEND def "  _${name}@${b} = ${name}@${b}\n")
      string(APPEND imports "  ${name}@${b} == _${name}@${b}\n")
    else()
      string(APPEND def "  ${name}\n")
      string(APPEND imports "  ${name}\n")
    endif()
    string(APPEND plain "${name}\n")
    string(APPEND decorated "_${name}@${b}\n")
  endforeach()
  file(WRITE "${dir}/zarn.def" "${def}")
  file(WRITE "${dir}/zarn_imports.def" "${imports}")
  file(WRITE "${dir}/exports.txt" "${plain}")
  file(WRITE "${dir}/exports_decorated.txt" "${decorated}")
endfunction()

# Writes the entry of every export, generated from the export list: for each
# X(result, name, (params), bytes) a macro ZARN_ENTRY_<name> that defines the
# C function `name`. Its body takes the hooked path (ZARN_ENTRY_HOOKED, in
# src/core/entry.h) or calls zarn::exports::name, the implementation, with the
# arguments forwarded by name.
function(zarn_write_entries header out_file)
  file(READ "${header}" content)
  string(REPLACE "\\" "" content "${content}")
  string(REGEX MATCHALL "\n[ \t]*X\\([^\n]*" lines "${content}")
  set(text "// Generated from the export list of include/zarn.h by cmake/exports.cmake.\n#pragma once\n")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^\n[ \t]*X\\(([^,]+), *([A-Za-z_][A-Za-z0-9_]*), *\\((.*)\\), *([0-9]+)\\)")
      message(FATAL_ERROR "unreadable export list entry: ${line}")
    endif()
    set(result "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(params "${CMAKE_MATCH_3}")
    set(args "")
    if(NOT params STREQUAL "void")
      string(REPLACE "," ";" pieces "${params}")
      foreach(piece IN LISTS pieces)
        if(NOT piece MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*$")
          message(FATAL_ERROR "unnamed parameter in export list entry: ${line}")
        endif()
        list(APPEND args "${CMAKE_MATCH_1}")
      endforeach()
    endif()
    list(JOIN args ", " arg_list)
    string(APPEND text "#define ZARN_ENTRY_${name} \\\n"
      "    extern \"C\" ${result} ZARN_CALL ${name}(${params}) { \\\n"
      "        if (ZARN_ENTRY_HOOKED()) \\\n"
      "            return ::zarn::hooked_entry<::zarn::Export::${name}, &::zarn::exports::${name}>(${arg_list}); \\\n"
      "        return ::zarn::exports::${name}(${arg_list}); \\\n"
      "    }\n")
  endforeach()
  file(WRITE "${out_file}.tmp" "${text}")
  file(COPY_FILE "${out_file}.tmp" "${out_file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${out_file}.tmp")
endfunction()

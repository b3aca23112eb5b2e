# SPDX-License-Identifier: MIT
# The wasm32 module of the npm package in js/ and of the playground: an ES
# module factory (MODULARIZE, EXPORT_ES6) that exports every function of the
# export list, malloc and free, and whatever `extra` names. Emscripten 3.1.6's
# Node branch uses __dirname and require, which an ES module lacks, so the
# glue is built for the web only and the package's loader reads the .wasm
# itself (fs in Node, fetch in a browser) and instantiates it through the
# factory's instantiateWasm hook: the glue never fetches or reads a file.
function(zarn_js_module target output_dir)
  zarn_read_exports(${CMAKE_SOURCE_DIR}/include/zarn.h names bytes)
  set(exported _malloc _free)
  foreach(name IN LISTS names ARGN)
    list(APPEND exported _${name})
  endforeach()
  list(JOIN exported "," exported)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${output_dir} SUFFIX ".mjs")
  target_link_options(${target} PRIVATE
    -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createZarnModule -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sDYNAMIC_EXECUTION=0 "-sEXPORTED_FUNCTIONS=[${exported}]")
endfunction()

/* SPDX-License-Identifier: MIT */
/* The package's wasm module is the library and nothing else; the link needs
   one unit of its own, and this is it. */
typedef int zarn_js_module_unit;

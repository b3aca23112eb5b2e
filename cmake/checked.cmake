# SPDX-License-Identifier: MIT
# The checked library: the library's sources built again with ZARN_CHECKED,
# so that every export's entry first passes src/checked/checked.cpp, which
# reports calls that draw nothing or break a duty it can see, then runs them
# unchanged. The normal library's objects are not touched. Linux builds
# libzarn-checked.so; Windows a "Zarn Library.dll" with the same exports in
# bin/checked/, so a host chooses it by the folder it loads the DLL from.
option(ZARN_BUILD_CHECKED "Build the checked library (libzarn-checked)" ON)
if(NOT ZARN_BUILD_CHECKED OR NOT ZARN_SHARED)
  return()
endif()

add_library(zarn_checked_objects OBJECT ${ZARN_SOURCES} ${CMAKE_SOURCE_DIR}/src/checked/checked.cpp)
# Everything the normal objects are built with, then the switch.
foreach(prop COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES POSITION_INDEPENDENT_CODE
    C_VISIBILITY_PRESET CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN)
  get_target_property(value zarn_objects ${prop})
  if(value)
    set_property(TARGET zarn_checked_objects PROPERTY ${prop} "${value}")
  endif()
endforeach()
target_compile_definitions(zarn_checked_objects PRIVATE ZARN_CHECKED)

add_library(zarn-checked SHARED $<TARGET_OBJECTS:zarn_checked_objects>)
if(ZARN_WINDOWS)
  set_target_properties(zarn-checked PROPERTIES OUTPUT_NAME "Zarn Library" PREFIX "" SUFFIX ".dll"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/checked)
  target_sources(zarn-checked PRIVATE ${ZARN_GEN_DIR}/zarn.def)
  target_link_options(zarn-checked PRIVATE -static-libgcc -static-libstdc++ -static)
else()
  set_target_properties(zarn-checked PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  if(NOT APPLE)
    target_link_options(zarn-checked PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  endif()
  install(TARGETS zarn-checked LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

# A program run against the checked library. On Windows it links the normal
# import library (same DLL name, same exports) and is placed beside the
# checked DLL, which it then loads: the drop-in a host makes.
function(zarn_use_checked target)
  if(ZARN_WINDOWS)
    target_link_libraries(${target} PRIVATE zarn_client)
    add_dependencies(${target} zarn-checked)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/checked)
    target_link_options(${target} PRIVATE -static)
  else()
    target_link_libraries(${target} PRIVATE zarn-checked)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/include)
  endif()
endfunction()
if(ZARN_WINDOWS)
  install(FILES $<TARGET_FILE:zarn-checked> DESTINATION ${CMAKE_INSTALL_BINDIR}/checked)
endif()

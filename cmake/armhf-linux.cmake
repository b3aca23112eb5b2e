# SPDX-License-Identifier: MIT
# Cross build for 32-bit ARM Linux (hard float); tests run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(ZARN_CROSS_TRIPLE arm-linux-gnueabihf)
set(ZARN_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

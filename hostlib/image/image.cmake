# The image library: PViz, the VIZ_* functions and CDib.
set(DOD_IMAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DOD_IMAGE_DEPS platform_kernel platform_gdi)
if(TARGET hostlib_image_codec)
    list(APPEND DOD_IMAGE_DEPS hostlib_image_codec)
endif()

dod_library(hostlib_image
    SOURCES
        ${DOD_IMAGE_DIR}/affine8.cpp
        ${DOD_IMAGE_DIR}/boxreduce.cpp
        ${DOD_IMAGE_DIR}/cdib.cpp
        ${DOD_IMAGE_DIR}/convert.cpp
        ${DOD_IMAGE_DIR}/dibsource.cpp
        ${DOD_IMAGE_DIR}/dibview.cpp
        ${DOD_IMAGE_DIR}/enhance.cpp
        ${DOD_IMAGE_DIR}/fastpaths.cpp
        ${DOD_IMAGE_DIR}/fixed8.cpp
        ${DOD_IMAGE_DIR}/halve.cpp
        ${DOD_IMAGE_DIR}/histogram.cpp
        ${DOD_IMAGE_DIR}/lookup8.cpp
        ${DOD_IMAGE_DIR}/mix24.cpp
        ${DOD_IMAGE_DIR}/pendingfile.cpp
        ${DOD_IMAGE_DIR}/pendingtone.cpp
        ${DOD_IMAGE_DIR}/pixelrow.cpp
        ${DOD_IMAGE_DIR}/pviz.cpp
        ${DOD_IMAGE_DIR}/pvizconvert.cpp
        ${DOD_IMAGE_DIR}/pvizedit.cpp
        ${DOD_IMAGE_DIR}/quantize.cpp
        ${DOD_IMAGE_DIR}/reducerows.cpp
        ${DOD_IMAGE_DIR}/resample.cpp
        ${DOD_IMAGE_DIR}/tint.cpp
        ${DOD_IMAGE_DIR}/tone.cpp
        ${DOD_IMAGE_DIR}/vizdraw.cpp
        ${DOD_IMAGE_DIR}/vizfile.cpp
        ${DOD_IMAGE_DIR}/vizthumb.cpp
    DEPS ${DOD_IMAGE_DEPS})

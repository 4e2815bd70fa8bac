# Finds the three OpenCV modules Tintwell uses (core, imgproc, imgcodecs) without the
# full libopencv-dev, whose package config drags in every other module.
find_path(OpenCVParts_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4)
foreach(module core imgproc imgcodecs)
    find_library(OpenCVParts_${module}_LIBRARY opencv_${module})
    list(APPEND OpenCVParts_LIBRARIES ${OpenCVParts_${module}_LIBRARY})
endforeach()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OpenCVParts REQUIRED_VARS OpenCVParts_INCLUDE_DIR
    OpenCVParts_core_LIBRARY OpenCVParts_imgproc_LIBRARY OpenCVParts_imgcodecs_LIBRARY)
if(OpenCVParts_FOUND AND NOT TARGET OpenCV::parts)
    add_library(OpenCV::parts INTERFACE IMPORTED)
    set_target_properties(OpenCV::parts PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${OpenCVParts_INCLUDE_DIR}
        INTERFACE_LINK_LIBRARIES "${OpenCVParts_LIBRARIES}")
endif()

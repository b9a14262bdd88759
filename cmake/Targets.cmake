# Helpers from which the folders declare their targets.

# A target `name` that does nothing but precompile `header`, for other targets to reuse.
function(quenmoor_precompile name header)
    file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp" CONTENT "")
    add_library(${name} OBJECT "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
    target_precompile_headers(${name} PRIVATE "<${header}>")
endfunction()
quenmoor_precompile(precompiled cmake/Precompiled.h)

# Gives `target` every source below FOLDER (the current one by default) that EXCEPT does not match.
function(quenmoor_sources target)
    cmake_parse_arguments(ARG "" "FOLDER;EXCEPT;PRECOMPILED" "" ${ARGN})
    cmake_path(APPEND CMAKE_CURRENT_SOURCE_DIR "${ARG_FOLDER}" "*.cpp" OUTPUT_VARIABLE pattern)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${pattern}")
    if(ARG_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCEPT}")
    endif()
    if(NOT sources)
        set(sources "${PROJECT_BINARY_DIR}/precompiled.cpp")
    endif()
    if(NOT ARG_PRECOMPILED)
        set(ARG_PRECOMPILED precompiled)
    endif()
    target_sources(${target} PRIVATE ${sources})
    target_precompile_headers(${target} REUSE_FROM ${ARG_PRECOMPILED})
endfunction()

# The objects of one area of the module, as the target dt_<area>.
function(quenmoor_module_area area)
    add_library(dt_${area} OBJECT)
    quenmoor_sources(dt_${area})
    target_compile_definitions(dt_${area} PRIVATE BUILDING_DT)
    target_sources(dt_objects INTERFACE $<TARGET_OBJECTS:dt_${area}>)
endfunction()

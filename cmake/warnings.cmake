# One place for compiler warnings and the sanitizer switch.
function(ds_apply_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wno-missing-field-initializers)
    # GCC 12 reports a false -Wrestrict inside std::string concatenation at -O2.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(EMSCRIPTEN)
        target_compile_options(${target} PRIVATE ${DS_WEB_WARNING_OPTIONS})
    endif()
    if(DS_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(DS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
# Coverage for the fuzzer in every library; only the fuzz targets link the fuzzer's own main.
if(DS_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

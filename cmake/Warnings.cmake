# Strict warnings on our own code only; third-party headers come in as system includes.
#
# Warnings become errors only where the compiler is known: the presets and CI turn
# FLOTSAM_WERROR on. A packager's plain build, on a compiler version we have not met, keeps the
# warnings as warnings so that a new false positive does not stop the package from building.
option(FLOTSAM_WERROR "Treat compiler warnings as errors" OFF)

function(flotsam_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(FLOTSAM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

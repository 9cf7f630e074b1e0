# Warning flags for the project's own targets (never for third-party code).
function(vyr_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VYR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

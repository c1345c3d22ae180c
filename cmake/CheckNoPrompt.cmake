# Fails when the library named by LIBRARY defines a function of the prompt
# layer (Prompt::): the model library puts no question, so the prompts are
# built into the windows' library only and a prompt called from the model
# fails its link. nm lists what the library defines (names mangled:
# _ZN6Prompt... is a function of namespace Prompt).
#   cmake -DLIBRARY=<file> -P CheckNoPrompt.cmake
if(NOT LIBRARY OR NOT EXISTS "${LIBRARY}")
  message(FATAL_ERROR "no library to check: '${LIBRARY}'")
endif()
execute_process(COMMAND nm -D --defined-only "${LIBRARY}" OUTPUT_VARIABLE symbols ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}: ${err}")
endif()
string(REGEX MATCHALL "[^\n]* [TtWi] _ZN6Prompt[^\n]*" defined "${symbols}")
if(defined)
  list(JOIN defined "\n" shown)
  message(FATAL_ERROR "${LIBRARY} defines functions of the prompt layer:\n${shown}")
endif()
message(STATUS "${LIBRARY} defines no function of the prompt layer")

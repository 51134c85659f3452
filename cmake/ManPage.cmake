# Turns `flotsam --help` into a manual page, so the two never disagree:
#   cmake -DEXE=path/to/flotsam -DOUT=flotsam.6 -DVERSION=x.y.z -P ManPage.cmake
cmake_policy(SET CMP0007 NEW)
execute_process(COMMAND ${EXE} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --help exited with ${status}; cannot write the manual page")
endif()

function(roff_escape out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${help}")
list(GET lines 0 summary)
roff_escape(summary "${summary}")
set(options "")
set(in_options FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^Options:")
    set(in_options TRUE)
  elseif(in_options AND line MATCHES "^  (-[^ ].*[^ ]) [ ]+([^ ].*)$")
    # The flag and its description on one line.
    roff_escape(flag "${CMAKE_MATCH_1}")
    roff_escape(text "${CMAKE_MATCH_2}")
    string(APPEND options ".TP\n.B ${flag}\n${text}\n")
  elseif(in_options AND line MATCHES "^  (-[^ ].*[^ ])$")
    # A long flag: its description follows on the next, deeper-indented line.
    roff_escape(flag "${CMAKE_MATCH_1}")
    string(APPEND options ".TP\n.B ${flag}\n")
  elseif(in_options AND line MATCHES "^[ ]+([^ ].*)$")
    roff_escape(text "${CMAKE_MATCH_1}")
    string(APPEND options "${text}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "${EXE} --help lists no options; cannot write the manual page")
endif()

file(WRITE ${OUT} ".TH FLOTSAM 6 \"\" \"Flotsam Fleet ${VERSION}\" \"Games\"
.SH NAME
flotsam \\- ${summary}
.SH SYNOPSIS
.B flotsam
[\\fIOPTIONS\\fR]
.SH DESCRIPTION
Opens the game window; with \\fB\\-\\-headless\\fR the same scenes run without one, as fast as the
processor allows.
.SH OPTIONS
${options}.SH ENVIRONMENT
.TP
.B FLOTSAM_CONTENT
The content folder, when \\fB\\-\\-content\\fR is not given. Otherwise the game loads
\\fI../share/flotsam/content\\fR beside its own folder.
.TP
.B XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME
Where progress, preferences and the log go (below).
.SH FILES
.TP
.I $XDG_DATA_HOME/flotsam/settings.sqlite3
Progress, money and the game's settings (default \\fI~/.local/share/flotsam\\fR).
.TP
.I $XDG_CONFIG_HOME/flotsam/
Window and input preferences; \\fIgamecontrollerdb.txt\\fR there adds gamepad mappings
(default \\fI~/.config/flotsam\\fR).
.TP
.I $XDG_STATE_HOME/flotsam/log.txt
The log (default \\fI~/.local/state/flotsam\\fR).
")

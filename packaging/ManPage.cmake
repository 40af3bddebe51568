# Writes the manual page from the program's own --help, so the two never disagree.
#   cmake -DHOPQUILL=path/to/hopquill -DOUT=hopquill.6 -DVERSION=x.y.z -P ManPage.cmake
function(roff_escape var text)
  string(REPLACE "\\" "\\e" text "${text}")
  # A line that starts with a dot or a quote would be read as a request.
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${HOPQUILL} --help OUTPUT_VARIABLE main RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "hopquill --help failed: ${rc}")
endif()
roff_escape(main_text "${main}")
set(page ".TH HOPQUILL 6 \"\" \"hopquill ${VERSION}\" \"Games\"\n")
string(APPEND page ".SH NAME\nhopquill \\- a side-scrolling platform game\n")
string(APPEND page ".SH SYNOPSIS\n.B hopquill\n[\\fIOPTIONS\\fR]\n.br\n.B hopquill\n\\fICOMMAND\\fR [\\fIOPTIONS\\fR]\n")
string(APPEND page ".SH DESCRIPTION\n.nf\n${main_text}.fi\n")

# Every subcommand the help lists gets its own section.
string(REGEX MATCH "Subcommands:\n(.*)" subs "${main}")
string(REGEX MATCHALL "\n  ([a-z-]+)" names "\n${CMAKE_MATCH_1}")
foreach(n ${names})
  string(STRIP "${n}" n)
  execute_process(COMMAND ${HOPQUILL} ${n} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(rc EQUAL 0)
    roff_escape(help_text "${help}")
    string(APPEND page ".SH \"hopquill ${n}\"\n.nf\n${help_text}.fi\n")
  endif()
endforeach()

string(APPEND page ".SH FILES\n")
string(APPEND page ".TP\n.I $XDG_DATA_HOME/hopquill\n(by default \\fI~/.local/share/hopquill\\fR) progress and settings\n")
string(APPEND page ".TP\n.I /usr/share/hopquill/data/Maps\nthe levels, as Tiled maps\n")
string(APPEND page ".SH KEYS\nArrows walk and crouch, Space jumps (hold for a higher jump), Z or X fires and runs,\n")
string(APPEND page "Escape or P pauses; on the panels the arrows choose and Enter presses.\n")
file(WRITE ${OUT} "${page}")

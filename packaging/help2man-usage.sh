#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs sorvane-batch for help2man, which takes a program's other usage forms only from lines
# that begin with "or:". For --help, each "sorvane-batch ..." line of the usage gets that
# form and the lines that continue a form are joined to it, so that the manual's SYNOPSIS
# lists every sub-command whole; the program's own --help stays laid out for a terminal.
#
#   help2man-usage.sh SORVANE_BATCH ARGUMENT...
program=$1
shift
[ "$1" = --help ] || exec "$program" "$@"
"$program" "$@" | awk '
    NR == 1 { form = $0; usage = /^Usage:/; if (!usage) print; next }
    usage && /^$/ { print form; print; usage = 0; next }
    usage && /^ +sorvane-batch / { print form; sub(/^ +/, ""); form = "  or: " $0; next }
    usage { sub(/^ +/, ""); form = form " " $0; next }
    { print }
    END { if (usage) print form }
'

# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks: make_find_tree FOLDER [FOLDERS] makes FOLDERS folders (default
# 2,000) of 100 empty files each under FOLDER: 200,000 files by default.
make_find_tree() {
    local tree=$1 folders=${2:-2000}
    echo "Making $((folders * 100)) files in $folders folders under $tree ..."
    # Perl, which every Debian system has, makes them far faster than touch from a loop.
    perl -e 'my ($tree, $folders) = @ARGV;
        for my $d (1 .. $folders) {
            my $dir = sprintf("%s/d%0*d", $tree, length($folders), $d);
            mkdir $dir or die "$dir: $!";
            for my $f (1 .. 100) {
                open(my $fh, ">", sprintf("%s/f%03d", $dir, $f)) or die "$dir: $!";
                close $fh;
            }
        }' "$tree" "$folders"
}

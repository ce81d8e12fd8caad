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

# make_filter_tree FOLDER [FOLDERS] makes FOLDERS folders (default 2,000) of 100 files each:
# names ending in .jpg, .png and .txt in turn, and sizes from 0 to 300 KB, so that about a
# sixth are JPEGs of more than 100 KB. The files are sparse: they take no room on the disk.
# No size lies between 100,000 and 102,400 bytes, where fd's k (1000) and ours (1024) differ.
make_filter_tree() {
    local tree=$1 folders=${2:-2000}
    echo "Making $((folders * 100)) files of mixed kinds and sizes in $folders folders under $tree ..."
    perl -e 'my ($tree, $folders) = @ARGV;
        my @ext = ("jpg", "png", "txt");
        for my $d (1 .. $folders) {
            my $dir = sprintf("%s/d%0*d", $tree, length($folders), $d);
            mkdir $dir or die "$dir: $!";
            for my $f (1 .. 100) {
                my $name = sprintf("%s/f%03d.%s", $dir, $f, $ext[$f % 3]);
                open(my $fh, ">", $name) or die "$name: $!";
                truncate($fh, (($d * 7 + $f * 13) % 60) * 5120) or die "$name: $!";
                close $fh;
            }
        }' "$tree" "$folders"
}

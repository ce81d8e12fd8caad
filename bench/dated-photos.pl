#!/usr/bin/perl
# SPDX-License-Identifier: GPL-3.0-or-later
# perl bench/dated-photos.pl DIR COUNT: writes COUNT small JPEGs IMG_0001.jpg... into DIR, each
# a copy of tests/bench/dated.jpg whose DateTimeOriginal is 61 s later than the one before, so
# that no two take one name. perl bench/dated-photos.pl --names COUNT: prints the names that
# '%Y-%m-%d_%H%M%S.jpg' of those dates gives, one a line.
use strict;
use warnings;
use File::Basename qw(dirname);
use POSIX qw(strftime);

my $names = $ARGV[0] eq '--names';
shift @ARGV if $names;
my $count = $names ? $ARGV[0] : $ARGV[1];
my $first = 1689325920; # 2023:07:14 09:12:00, the template's date, read as UTC

sub when { return gmtime($first + $_[0] * 61); }

if ($names) {
    print strftime('%Y-%m-%d_%H%M%S.jpg', when($_)), "\n" for 1 .. $count;
    exit 0;
}
my $template = dirname(__FILE__) . '/../tests/bench/dated.jpg';
open my $in, '<:raw', $template or die "$template: $!\n";
my $jpeg = do { local $/; <$in> };
for my $i (1 .. $count) {
    my $date = strftime('%Y:%m:%d %H:%M:%S', when($i));
    (my $copy = $jpeg) =~ s/2023:07:14 09:12:00/$date/ or die "$template holds no date\n";
    my $path = sprintf '%s/IMG_%04d.jpg', $ARGV[0], $i;
    open my $out, '>:raw', $path or die "$path: $!\n";
    print $out $copy;
    close $out or die "$path: $!\n";
}

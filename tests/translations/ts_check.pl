# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a Qt .ts file and prints every message that is not translated, or whose translation
# does not hold the same placeholders (%1 to %99, %n) as its source. Exit 1 when any.
use strict;
use warnings;

local $/;
my $text = <>;
my $bad = 0;

sub unescaped {
    my ($s) = @_;
    $s =~ s/&lt;/</g; $s =~ s/&gt;/>/g; $s =~ s/&quot;/"/g; $s =~ s/&apos;/'/g; $s =~ s/&amp;/&/g;
    return $s;
}

sub places {
    my ($s) = @_;
    my %seen = map { $_ => 1 } ($s =~ /%(?:\d+|n)/g);
    return join(' ', sort keys %seen);
}

while ($text =~ m{<message[^>]*>(.*?)</message>}gs) {
    my $message = $1;
    my ($source) = $message =~ m{<source>(.*?)</source>}s;
    next unless defined $source;
    $source = unescaped($source);
    my ($attributes, $translation) = $message =~ m{<translation([^>]*)>(.*?)</translation>}s;
    if (!defined $translation || $attributes =~ /type="(unfinished|vanished|obsolete)"/
        || $translation eq '') {
        print "not translated: \"$source\"\n";
        $bad = 1;
        next;
    }
    my @forms = $translation =~ m{<numerusform>(.*?)</numerusform>}gs;
    @forms = ($translation) unless @forms;
    for my $form (map { unescaped($_) } @forms) {
        next if places($form) eq places($source);
        print "placeholders differ: \"$source\" -> \"$form\"\n";
        $bad = 1;
    }
}
exit $bad;

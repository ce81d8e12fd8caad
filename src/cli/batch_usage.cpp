// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_commands.h"

namespace sorvane {

// Holds the help text of sorvane-batch as one raw string, from the command forms through the
// options of each job to the exit codes. Backslashes and quotes stand as they are printed, and the
// text may hold anything but the closing mark, a parenthesis followed by usage and a quote. It
// contains percent signs, as in {taken:%Y%m%d}, so it must be printed as data and not used as a
// printf format. Nothing ties it to the option tables: an option, default or bound changed there,
// such as in kRenameOptions, has to be changed here by hand.
const char* const kBatchUsage =
    R"usage(Usage: sorvane-batch find [--filter TEXT] [--subfolders] [--skip-hidden] [FILTERS]
                          [--regex PATTERN] [--json | --paths | --print0] [--log FILE]
                          FOLDER | --files-from FILE [-0]
       sorvane-batch rename [--filter TEXT] [--subfolders] [FILTERS] [--lower] [--upper]
                            [--title-case | --sentence-case] [--case-ext lower|upper]
                            [--replace FIND --with TEXT [--regex] [--ignore-case]]
                            [--number PATTERN [--sort KEY] [--number-per-folder]]
                            [--on-clash fail|suffix] [--no-skip-hidden] [--apply] [--json]
                            [--log FILE] [--undo-log FILE] FOLDER | --files-from FILE [-0]
       sorvane-batch convert [--filter TEXT] [--subfolders] [FILTERS] [--width N] [--height N]
                             [--exact] [--compression N] [--dpi N] [--skip-if-not-smaller]
                             [--output DIR] [--format FORMAT] [--replace-original]
                             [--keep-metadata] [--strip-gps] [--keep-dates] [--lossy]
                             [--existing skip|replace|rename] [--crop W:H|WxH+X+Y]
                             [--crop-focus centre|attention] [--rotate 90|180|270]
                             [--flip horizontal|vertical] [--sharpen] [--background COLOR]
                             [--watermark-text TEXT] [--watermark-image PNG]
                             [--watermark-position PLACE] [--watermark-opacity PERCENT]
                             [--watermark-size PERCENT] [--watermark-font FONT]
                             [--watermark-color COLOR] [--preset NAME] [--save-preset NAME]
                             [--apply] [--json] [--log FILE] FOLDER | --files-from FILE [-0]
       sorvane-batch convert [OPTIONS] --save-preset NAME
       sorvane-batch convert --list-presets
       sorvane-batch download [--filter TEXT] [--recurse] [--overwrite] [--retries N]
                              [--parallel N] [--same-host | --no-same-host]
                              [--max-depth N] [--no-parent] [--ignore-robots]
                              [--wait SECONDS] [--limit-rate RATE] [--mirror]
                              [--user-agent TEXT] [--header "Name: value"]...
                              [--referer ADDRESS] [--cookies FILE] [--name PATTERN]
                              [--list FILE] [--accept LIST] [--reject LIST]
                              [--keep-pages] [--follow-pages]
                              [--content-disposition] [--newer-only]
                              [--remote-time] [--checksum sha256=HEX]
                              [--checksums URL|FILE] [--json] [--log FILE]
                              [ADDRESS] FOLDER
       sorvane-batch undo FILE | --last | --list
       sorvane-batch --help | --version

FILTERS: [--ext LIST] [--glob PATTERN] [--name-regex PATTERN] [--size +N|-N]...
         [--newer WHEN] [--older WHEN] [--type f|d|l]... [--exclude PATTERN]...

Runs a job of the Sorvane window on FOLDER (or on the files a list names) and prints its
rows and status text.

  find      lists the files whose names contain one of the filter's words
  rename    gives those files new names; a test run unless --apply is given
  convert   re-encodes those files that are images, each in the format its extension
            names or the one --format asks for; a test run unless --apply is given
  download  fetches the series of files that ADDRESS (and the --list) names into FOLDER
  undo      gives the files of a rename their old names back, newest first: those of
            the journal FILE, or with --last those of the newest run in the undo
            history; --list lists the runs in the history. Each file goes back to the
            name it had before the journal's first rename of it, wherever the run left
            it; a journal of another user, or one that others can write, is refused

Options of every job:
  --filter TEXT   the "Filter" box: up to 20 words, any letter case; a file is listed
                  when its name contains one of them; empty or absent lists every file
  --subfolders    the "Include Subfolders" box: search every subfolder too, depth first
  --json          one JSON object per row on standard output: {"light": N, "cells":
                  [c0, ..., c9], "status": "done", "reason": "", "path": ..., "name":
                  ..., "new_name": ... (rename), "url": ... (download: the address, also
                  of a row that failed), "bytes": N, "created": ..., "modified": ...}
                  with times in ISO 8601, then {"status": "...", "counts": {...}};
                  bytes of names that are not UTF-8 appear as U+FFFD
  --log FILE      write the activity log to FILE, an RTF document (FILE is replaced)
  --skip-hidden   leave out names that start with "." and everything below a folder
                  whose name does (find and rename; rename does so unless given
                  --no-skip-hidden)
  --help          show this text

The files of a job (find, rename and convert):
  --files-from FILE
                  work on the files and folders that FILE lists, one a line, instead of
                  searching FOLDER, which is then left out; - reads standard input. The
                  rows come in the list's order (a sort still applies where the job
                  sorts); a file is taken as it is, whatever the filter and FILTERS say; a
                  folder is searched as FOLDER would be, with --subfolders, the filter and
                  FILTERS; an entry that is missing or cannot be read is a failed row with
                  its reason. Relative paths are taken from the current folder
  -0              the entries of FILE end with a NUL byte, as find -print0 and
                  'sorvane-batch find --print0' write them: names may hold line breaks
  --paths         (find) print only the full path of each file, one a line, instead of
                  the table; failed rows go to standard error with their reason
  --print0        (find) the same, each path ended by a NUL byte, for xargs -0 and
                  --files-from - -0, e.g.
                  sorvane-batch find --ext jpg --print0 --subfolders ~/Pictures |
                      sorvane-batch rename --files-from - -0 --lower --apply

FILTERS narrow the search of find, rename and convert, beside the filter's words; each
one given must hold. The name tests decide without reading the file:
  --ext LIST      the extension is one of LIST, separated by commas, in any letter
                  case: --ext jpg,png (not jpeg: the extension as it is written)
  --glob PATTERN  the whole name matches PATTERN as the shell matches one: * ? [a-z]
                  (letter case counts)
  --name-regex PATTERN
                  PCRE2 finds PATTERN in the name, e.g. '^IMG_\d{4}\.' (in find also
                  --regex; rename's --regex is its flag for --replace)
  --size +N|-N    +N: at least N bytes; -N: at most N; N may end in K, M or G (units of
                  1024): --size +100K --size -2M
  --newer WHEN    modified at or after WHEN: a date in local time (2024-06-01,
                  "2024-06-01 14:30") or an age back from now, a whole number with s,
                  m (minutes), h, d or w: --newer 7d
  --older WHEN    modified before WHEN
  --type f|d|l    list plain files (f), folders (d) or symbolic links (l) themselves,
                  each link not followed; repeat or join with commas for several. A
                  folder comes after what it holds, so that rename moves it last. Without
                  it: files, and links to files, with the facts of the file
  --exclude PATTERN
                  names that match PATTERN (a glob, as --glob) are not listed, and a
                  folder that does is not searched at all: --exclude .git --exclude
                  'node_*'; repeatable

Options of rename (applied in this order; a name they would not change is not listed,
except when numbering after a sort):
  --lower         "Lower case"
  --upper         "Upper case"; wins over --lower
  --title-case    "Title Case": every word of the name starts with a capital letter, its
                  other letters lower case (any alphabet: "été à nice" gives "Été À
                  Nice"); the extension stays as it is
  --sentence-case "Sentence case": only the name's first letter is a capital, the other
                  letters lower case; the extension stays as it is
  --replace FIND  "Find and replace": every FIND in the name, case-sensitive, left to right
  --with TEXT     the text put in place of FIND (absent: FIND is removed)
  --regex         "Regex": FIND is a regular expression (PCRE2, as in Perl); TEXT may use
                  $1..$9, ${name} and $$, and Perl's \L and \U (lower or upper case
                  up to \E) and \l and \u (the next letter), e.g. --replace
                  '\.([^.]+)$' --with '.\L$1' lowers the extension; any other backslash
                  is plain text; a bad expression is refused before any file is
                  touched, e.g. --replace '^IMG_(\d+)' --with 'photo-$1'
  --ignore-case   FIND matches in any letter case
  --case-ext lower|upper
                  "Extension only": the extension in lower or upper case, after the
                  replacement (IMG_0001.JPG gives IMG_0001.jpg); with --number the
                  extension takes this case in place of lower case
  --on-clash fail|suffix
                  what becomes of a new name that another file has, or that a listed
                  file takes first: fail (the default) leaves the file as it is in a red
                  row; suffix gives it "name (2).ext", or the next number that no file
                  has and no row takes, and the row's reason says so; the test run
                  gives the same names
  --number PATTERN
                  "Incrementally sort by": the name becomes PATTERN's text with a number
                  and the lower-cased extension; abc<0>xyz numbers from 0, img<001> from 1
                  with three digits, a pattern without <N> gets the number at its end.
                  PATTERN may hold tokens: {name} (the name so far, without extension),
                  {ext} (its extension; then no extension is added), {parent} (the
                  folder's name), {width} and {height} (of an image), and the dates
                  {created:FMT}, {modified:FMT} and {taken:FMT} with a strftime format
                  (default %Y-%m-%d); {taken} is the photo's EXIF date taken, else the
                  modification time, which the row's reason then says. From a photo's
                  EXIF: {camera} (make and model), {lens}, {iso}, {focal} (in mm); from
                  a song's tags (MP3, FLAC, Ogg, Opus, M4A): {artist}, {album}, {title},
                  {track} ({track:02}: two digits), {year}, {genre}. A value the file
                  lacks is empty, a "/" in one becomes "_"; the reason says so. A
                  pattern with tokens and no <N> gets no number: {taken:%Y%m%d}_<01>
                  numbers, {name}_small does not
  --sort KEY      sort before numbering: none (default), name, size, created, modified or
                  taken (the EXIF date taken, from JPEG, TIFF, HEIC, AVIF, PNG, WebP or
                  a raw file); with a key, every file is numbered in that order, also
                  one whose name already fits (it stays, "unchanged")
  --number-per-folder
                  start the numbers again in every folder
  --no-skip-hidden
                  rename hidden files too (see --skip-hidden)
  --apply         rename the files; without it nothing on disk changes (a test run)
  --undo-log FILE with --apply: write the journal to FILE, which must lie outside FOLDER,
                  instead of the undo history; 'sorvane-batch undo FILE' reverts it

Options of convert:
  --width N       "Width": draw the image N pixels wide, 0 to 10000000 (absent or 0: the
                  width is not given)
  --height N      "Height": likewise N pixels high
  --exact         "Dimensions (Exact)": meet the given width and height, distorting and
                  enlarging if need be; without it "Dimensions (Max)": fit inside them,
                  keeping the aspect ratio and never enlarging
  --compression N "Compression" in percent, 0 to 100 (default 15): the quality of JPEG,
                  WebP and AVIF is 100 - N, at least 1; the other formats are lossless
  --dpi N         "DPI": the resolution written, 0 to 65535 (default 300); 0 takes the
                  first image's
  --skip-if-not-smaller
                  keep a file whose new image is not at least 1 KB smaller
  --output DIR    write the new images under DIR, each by its path below FOLDER, and
                  leave the originals alone; the folders below DIR are made one by one,
                  and a link or a file where one is to be turns the row red (a link is
                  never followed); without it each image replaces its file
  --format FORMAT same (default: each file's own format), jpg, png, tif, bmp, gif, webp or
                  avif: write NAME.FORMAT beside the original or under --output; the
                  original stays
  --replace-original
                  with another format and no --output: remove the original once its new
                  file is in place
  --keep-metadata keep EXIF (its orientation set to 1, as the pixels are turned upright),
                  XMP, IPTC and the colour profile (the pixels in sRGB, its profile
                  embedded); without it none of them is written
  --strip-gps     keep the metadata but the EXIF GPS position
  --keep-dates    give the new file the original's modification time
  --lossy         write WebP of a PNG with loss too (by default a PNG's WebP is lossless)
  --existing WHAT what becomes of a file already under a new image's name, under --output
                  or beside the original in another --format: skip (default) leaves it and
                  skips the image before drawing it (the row is skipped, not failed);
                  replace puts the new image in its place in one rename once it is whole
                  (a link or a folder there is left alone and the row is red); rename
                  keeps it and writes "NAME (2).EXT", or the next free number. An image
                  that replaces its own file (no --output, its own format) is no such case
  --crop W:H      cut each image to the aspect ratio W:H (3:2, 1:1, 4:5, 16:9...) before
                  scaling: the largest such part of it, around its centre
  --crop WxH+X+Y  cut out the box W pixels wide and H high whose top left corner is X from
                  the left and Y from the top of the upright image; an image it does not lie
                  wholly inside is refused (a red row)
  --crop-focus WHERE
                  centre (default) or attention: the part libvips finds the busiest
  --rotate N      turn each image N degrees clockwise (90, 180 or 270) after scaling
  --flip WAY      mirror each image, horizontal or vertical, after turning it
  --sharpen       an unsharp mask after scaling down: 0.5 pixel wide up to half the size,
                  0.75 up to a quarter, 1 beyond (on the lightness, flat areas left alone)
  --background COLOR
                  what the clear parts of an image become in a JPEG, which holds no
                  transparency: #rrggbb, or white (default), black, grey, red, green or blue
  --watermark-text TEXT
                  write TEXT over each image, last of all (drawn by libvips's text
                  operation; taken as it is, not as markup)
  --watermark-image PNG
                  lay this image (a PNG with transparency, say) over each image; with a
                  text as well, the text goes over it at the same place
  --watermark-position PLACE
                  top-left, top, top-right, left, center, right, bottom-left, bottom or
                  bottom-right (default), 2% of the image's width from the edges it touches
  --watermark-opacity PERCENT
                  0 (invisible) to 100 (solid); default 50
  --watermark-size PERCENT
                  the watermark's width as a share of the image's width, 1 to 100
                  (default 20), so that a larger image gets a larger mark
  --watermark-font FONT
                  the text's font, such as "DejaVu Sans Bold" (default sans)
  --watermark-color COLOR
                  the text's colour: #rrggbb, or white (default), black, grey, red, green
                  or blue
                  Actions run in this order after the EXIF orientation: crop, scale,
                  rotate, flip, sharpen, background, watermark. A cropped, turned or
                  watermarked animation keeps its first frame
  --preset NAME   start from the options of the preset NAME, one of the window's: the
                  options given win over it (a flag given turns its choice on, one left out
                  keeps the preset's). Shipped: "Web 1600 px", "Print 4:5 300 DPI", "Email
                  1024 px"; a preset of yours by the same name replaces one
  --save-preset NAME
                  keep the options given (over --preset's) as the preset NAME in
                  $XDG_CONFIG_HOME/sorvane/presets.txt (else ~/.config/sorvane/), replacing
                  one of yours by that name; without FOLDER nothing else is done. The
                  output folder is no part of a preset, nor is --lossy
  --list-presets  print the presets' names, one a line, yours marked " (yours)"; exit 1
                  when the presets file cannot be read (then only the shipped ones)
                  A presets file that cannot be read is named with its line, left as it
                  is, and --preset or --save-preset exits 2
  --apply         write the files; without it nothing on disk changes (a test run)

Files whose extension is bmp, gif, jpg, jpeg, jpe, png, tif, tiff, webp or avif, in any
letter case, are written; the content decides how a file is read (BMP, GIF, JPEG, PNG,
TIFF, WebP, AVIF or HEIF). Other images are listed and left alone. A file is replaced in one
step by its new image, with its permissions; only for that step does the new image have a
name, a hidden one beside it: a kill at that very instant can leave ".NAME.qx58_sv.EXT" or
".NAME.qx58_sv-HEX.EXT" (HEX eight lowercase hexadecimal digits) for NAME.EXT, which
may be removed. An animated GIF or WebP keeps every frame when
written as GIF or WebP. An image whose frame would need more than 256 MB to decode is
refused from its header. The status text ends with the total sizes before and after, as
in "Completed - 3 files (812.30 vs 204.10 KB)", in KB, MB or GB.

Options of download:
  ADDRESS         the "URL" box: an http or https address with one number field, such as
                  https://example.org/scans/page<001..120>.jpg for page001.jpg to
                  page120.jpg, fetched into FOLDER; "http://" is put in front of an address
                  with "www." and no scheme; an address without a number field is fetched
                  as it stands. A field must be <first..last> with whole numbers, the first
                  no larger than the last: <001..>, <5..1> or <a..c> is refused (exit 2).
                  An address without "://" is a local file whose links are fetched; it
                  gets a failed row of its own only when it gives no link. A
                  "user:password@" in it logs in; without a password, the one ~/.netrc
                  gives for the host is used.
                  ADDRESS may hold fields as curl reads them, each giving a series:
                  [001-120] numbers (as many digits as the first number has when it
                  begins with 0), [a-z] letters, [1-100:5] or [a-z:2] with a step,
                  {one,two,three} a list of texts. With several fields (the number field
                  among them) the last one changes fastest:
                  'https://example.org/{spring,summer}/[1-30].jpg' gives spring/1.jpg to
                  spring/30.jpg, then summer/1.jpg and on. "\" keeps a following "[", "]",
                  "{" or "}" (and within a list any character, "," too) as it stands; "[]"
                  and an IPv6 host such as [::1] are no fields. A field that cannot be
                  read ([1-], [5-1], [1-3:5], {a,b without "}", a "}" or "]" that closes
                  nothing) is refused with its place in the address (exit 2)
  --name PATTERN  name each file of a series by PATTERN, in which #1, #2... stand for
                  the value of the first, second... field of its address, as curl's -o
                  does: --name 'photo_#1_#2.jpg'; a # that names no field stays as it is.
                  A name that cannot be a file's name turns its row red
  --list FILE     fetch the addresses of FILE too, one a line (after ADDRESS, which may then
                  be left out), each with its fields; "-" reads standard input. Blank lines
                  and lines beginning with "#" are passed over; a line that cannot be read
                  is refused with its number (exit 2)
  --recurse       "Recurse links": every saved file is scanned for href and src links, which
                  are fetched in turn, depth first; --filter then picks the links holding one
                  of its words (without it, links to files other than pages)
  --overwrite     "Overwrite existing files": a file already in FOLDER is replaced when the
                  server reports a larger size; without it, it is left alone
  --accept LIST   with --recurse: follow and keep only links to files whose extension,
                  in any letter case, is one of LIST (jpg,png), as wget's -A; links to
                  pages (.html, .htm) are still read for their links, and then removed:
                  their rows say "Read for its links, not kept". ADDRESS is read alike.
                  --accept or --reject take the place of the filter words
  --reject LIST   likewise, leaving out files whose extension is one of LIST (gif), as
                  wget's -R
  --keep-pages    with --accept or --reject: keep the pages read for links too
  --follow-pages  with --recurse and neither --accept nor --reject: follow links to pages
                  (.html, .htm) as well as those the filter words (or, without them, the
                  rule for files) choose, and keep them
  --retries N     try a transfer that failed for a passing reason (connection refused or
                  reset, a timeout, HTTP 408, 429, 500, 502, 503 or 504) up to N more times,
                  0 to 100 (default 3); the wait before the first new try is 1 s, doubled
                  for each further one, with jitter, and at least the Retry-After the server
                  asks for, up to 120 s
  --parallel N    run up to N transfers at once, and at most N to one host, 1 to 64
                  (default 4)
  --same-host     with --recurse: follow only links on the host of the address the crawl
                  started from (the default)
  --no-same-host  with --recurse: follow links to other hosts too
  --max-depth N   with --recurse: follow links at most N links away from ADDRESS (default:
                  no limit; 0 follows none)
  --no-parent     with --recurse: follow only links below the folder of the address
  --ignore-robots with --recurse: fetch links that the host's robots.txt forbids too;
                  without it such a link is not fetched and its row is red, "skipped".
                  robots.txt applies only to links the crawl finds, never to ADDRESS
  --wait SECONDS  wait this long between two requests to one host, such as 0.5 (0 to
                  86400); a Crawl-delay in robots.txt may ask for longer
  --limit-rate RATE
                  hold each transfer to RATE bytes per second on average, from its first
                  byte to its last: 500K, 1.5M, 2G (units of 1024) or a number
  --mirror        save each file under the folders of its address's path in FOLDER:
                  http://host/a/b/c.jpg as FOLDER/a/b/c.jpg
  --content-disposition
                  name each file as the server's Content-Disposition does (filename*
                  decoded from UTF-8 or ISO-8859-1, else filename), only the part after
                  its last "/" or "\\"; a name that cannot be saved as it stands (empty,
                  ".", "..", a control character, over 255 bytes) leaves the address's
                  name. A file in FOLDER is looked at once the answer names it
  --newer-only    ask for a file already in FOLDER with If-Modified-Since and its
                  modification time: unchanged on the server (a 304, or a Last-Modified
                  that is not later), it stays and its row is skipped, "Not changed on the
                  server"; changed, it is replaced, with or without --overwrite
  --remote-time   give each saved file the server's Last-Modified time (without it, the
                  time of saving)
  --checksum sha256=HEX
                  the SHA-256 the file of ADDRESS must have; for a single address only
  --checksums URL|FILE
                  a list of SHA-256 digests as sha256sum writes it ("HEX  name" a line),
                  fetched or read before the first transfer, for the files it names by
                  their names in FOLDER. A file whose digest differs is removed, a file
                  already under its name stays, and its row fails: "Its SHA-256 is not the
                  one expected; it was removed"
  --user-agent TEXT
                  the User-Agent of every request, and the name robots.txt rules are
                  chosen by (default InetURL/1.0); one line, as --referer
  --header "Name: value"
                  send this header line with every request; give it once per header
  --referer ADDRESS
                  the Referer of every request
  --cookies FILE  send the cookies of FILE, a cookie file in the Netscape format

A download makes FOLDER, with its parents, when it is missing; when it cannot, the reason
is the only output. It keeps nothing that did not arrive whole: an HTTP error, a transfer
cut short or stopped turns the row red and leaves no file under its name. A file left
alone because it is already in FOLDER is skipped, not failed. A file is named after the
last part of its address's path; when two addresses of a job would give one name, the
later one gets " (2)" before the extension, or the next free number.

A transfer is written to a hidden .sorvane-part-* file in FOLDER, which takes the file's
name once it is whole. One cut short is kept when the server named its file's version (an
ETag or a Last-Modified date) and 128 KB or more had arrived, and the next job for the
same address and FOLDER asks only for the rest (a Range request with If-Range), starting
over when the file on the server has changed since, also when the server sends the rest
of another version. The hidden files are never written through a link: one planted
under their names turns the row red and its target stays as it was. The rows come in the order of the
series and of the crawl, whatever order the transfers end in: a row shows when its
transfer starts if every row above it is finished, else in its place once they are. On a
terminal one progress line says "file n of N, bytes, speed, time left".

A rename never replaces a file: a new name that another file has, or that would leave
the file's folder, turns the row red and leaves both files as they were. The renames are
planned as a whole: a file whose new name another listed file is giving up waits for it,
so a chain (1 to 2 while 2 becomes 3) goes from its free end, and a swap or a ring goes
through a hidden name in the same folder; so does a change of letter case alone on a file
system that ignores case. A test run follows the real run's plan and rules, so its red
rows are the real run's. Every real
rename writes a journal line for each file, on the disk, before moving it, into
$XDG_STATE_HOME/sorvane/ (else ~/.local/state/sorvane/), one file per run, the last 20
runs; when the journal cannot be written the job stops before the next move.

Without --json each row is printed on standard output as its status (done, preview,
skipped, failed), the visible columns and the reason of a row that did not plainly
succeed; the status text ("Completed - N files - M failed") and a summary of the counts
per status follow on standard error. Ctrl-C stops the job: the rows so far are printed
and the status reads "Interrupted - N files".

Exit codes: 0 completed, 1 FOLDER or the list could not be read, FOLDER could not be made
or a row failed (undo: a file was left alone, or a line of FILE was no entry to follow), 2
bad usage (undo: FILE is no undo journal of the user's own), 130 interrupted. A skipped row
is no failure.
)usage";

} // namespace sorvane

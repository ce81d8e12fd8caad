// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

namespace sorvane {

// The persistent options. Each member is named after its key in config.dat; a key ending in
// "_x" holds the check box that belongs to the value of the same key without it.
struct Settings {
    std::string All_Folder;
    std::string All_Filter;
    int All_Subfolders = 0;
    int Rename_Lower_Case = 0;
    int Rename_Upper_Case = 0;
    int Rename_Find_Replace = 0;
    std::string Rename_Find;
    std::string Rename_Replace;
    int Rename_Incremental = 0;
    int Rename_Incremental_x = 0;
    std::string Rename_Format;
    int Convert_Width_x = 0;
    int Convert_Width = 0;
    int Convert_Height_x = 0;
    int Convert_Height = 0;
    int Convert_Dimensions = 1;
    int Convert_Compression_x = 15;
    int Convert_Compression = 15;
    int Convert_DPI_x = 300;
    int Convert_DPI = 300;
    int Convert_SizeCheck = 0;
    int Download_Recurse = 0;
    int Download_Overwrite = 0;
    std::string Download_URL;

    // What the window keeps beyond the options above. A config.dat written before these keys
    // existed still loads: a missing key takes its default, and Download_Folder the value of
    // All_Folder, the one folder that Download shared with the other modes.
    std::string Download_Folder;
    int Window_Left = 0;
    int Window_Top = 0;
    int Window_Width = 0; // 0: no size kept yet, the window opens at its own size
    int Window_Height = 0;
    int Window_Maximized = 0;
    static constexpr size_t kRecentFolders = 10;
    std::array<std::string, kRecentFolders> Recent_Folder; // newest first; keys _1 to _10

    // Convert's options dialog. An older config.dat has none of them; their defaults convert as
    // the window did before: in place, in each file's own format, keeping no metadata.
    std::string Convert_Output; // empty: each image replaces its original
    int Convert_Format = 0;     // index into kOutputFormats; 0 is the file's own format
    int Convert_Keep_Metadata = 0;
    int Convert_Strip_GPS = 0; // only with Convert_Keep_Metadata
    int Convert_Keep_Dates = 0;
    int Convert_Replace_Original = 0; // only with another format and no output folder

    // Rename's choices beyond its boxes. An older config.dat has none of them: the text to
    // find is literal and case-sensitive, numbering runs on through the folders, and hidden
    // files and folders stay out of a rename, as they do in sorvane-batch.
    int Rename_Regex = 0;
    int Rename_Ignore_Case = 0;
    int Rename_Skip_Hidden = 1;
    int Rename_Number_Per_Folder = 0;

    // Download's choices beyond its boxes. An older config.dat has none of them: a failed
    // transfer is tried three more times, four run at once, a crawl stays on its host at any
    // depth and obeys robots.txt, and requests go out as the program's own. The texts are
    // empty for none; Download_Headers holds the header lines joined by kHeaderLineSeparator.
    int Download_Retries = 3;
    int Download_Parallel = 4;
    int Download_Same_Host = 1;
    int Download_Max_Depth = -1; // -1: no limit
    int Download_No_Parent = 0;
    int Download_Ignore_Robots = 0;
    std::string Download_Wait;       // seconds between two requests to one host
    std::string Download_Limit_Rate; // bytes per second of each transfer, such as "500K"
    int Download_Mirror = 0;
    std::string Download_User_Agent;
    std::string Download_Headers;
    std::string Download_Referer;
    std::string Download_Cookies; // the path of a cookie file

    // What Convert does where a new image's name is taken: an index into kExistingFileChoices.
    // An older config.dat has no such key: 0 leaves the file there and skips the image.
    int Convert_Existing = 0;

    // Convert's actions, drawn into every image. An older config.dat has none of them: no
    // crop, no turn, no sharpening, and the clear parts of a JPEG on white.
    std::string Convert_Crop;       // an aspect ratio such as "3:2"; empty: none
    int Convert_Crop_Focus = 0;     // 0 around the centre, 1 libvips's busiest part
    int Convert_Rotate = 0;         // clockwise degrees: 0, 90, 180 or 270
    int Convert_Flip = 0;           // 0 none, 1 horizontal, 2 vertical
    int Convert_Sharpen = 0;        // after scaling down
    std::string Convert_Background; // "#rrggbb" or a colour's name; empty: white

    // Find's filters, which narrow the search of every mode. An older config.dat has none of
    // them: each is empty and narrows nothing. Lists are separated by commas.
    std::string Find_Extensions; // "jpg,png"
    std::string Find_Glob;
    std::string Find_Name_Regex;
    std::string Find_Size;  // "+100K -2M"
    std::string Find_Newer; // "2024-06-01" or an age, "7d"
    std::string Find_Older;
    std::string Find_Types; // "f,d,l"; empty: files and links to files
    std::string Find_Exclude;

    // What "Recurse links" keeps, by extension ("jpg,png"); empty: the filter words decide.
    std::string Download_Accept;
    std::string Download_Reject;
    int Download_Keep_Pages = 0;
    int Download_Follow_Pages = 0;

    // Rename's letter case beyond its two boxes. An older config.dat has none of them: names
    // and extensions keep their case.
    int Rename_Word_Case = 0;      // a WordCase: 1 Title Case, 2 Sentence case
    int Rename_Extension_Case = 0; // an ExtensionCase: 1 lower, 2 upper
    // 1: a name another file takes becomes "name (2).ext"; an older config.dat has no such key,
    // and such a row turns red.
    int Rename_On_Clash = 0;

    // 1: a download takes the name the server's Content-Disposition gives.
    int Download_Content_Disposition = 0;
    int Download_Newer_Only = 0;    // 1: only files that changed on the server are fetched again
    int Download_Remote_Time = 0;   // 1: a saved file takes the server's Last-Modified time
    std::string Download_Checksums; // a SHA256SUMS list: an address or a file; empty: none
    // Convert's watermark, laid over every image last. An older config.dat has none of them:
    // no text and no image, so no mark.
    std::string Convert_Watermark_Text;
    std::string Convert_Watermark_Image; // the path of an image; empty: none
    int Convert_Watermark_Position = 8;  // an index into kPlaceNames: 8 bottom-right
    int Convert_Watermark_Opacity = 50;  // percent
    int Convert_Watermark_Size = 20;     // percent of the image's width
    std::string Convert_Watermark_Font;  // empty: "sans"
    std::string Convert_Watermark_Color; // "#rrggbb" or a colour's name; empty: white
    // 1: Convert's pane of the selected image before and after shows beside the list. Off at
    // first, so that the list keeps the room its columns want in a window of 1024 pixels.
    int Window_Before_After = 0;

    bool operator==(const Settings&) const = default;
};

} // namespace sorvane

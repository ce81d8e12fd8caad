// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// What a "{...}" of a numbering pattern stands for.
enum class NameToken : uint8_t {
    Name,
    Ext,
    Parent,
    Created,
    Modified,
    Taken,
    Width,
    Height,
    // a photo's EXIF
    Camera,
    Lens,
    Iso,
    Focal,
    // a song's tags
    Artist,
    Album,
    Title,
    Track,
    Year,
    Genre,
};

// A numbering pattern's text split into plain text and tokens: "{name}", "{ext}", "{parent}",
// "{width}", "{height}", the photo's "{camera}", "{lens}", "{iso}", "{focal}", the song's
// "{artist}", "{album}", "{title}", "{track}", "{year}", "{genre}", and the dates "{created}",
// "{modified}", "{taken}", each with an optional strftime format after a colon
// ("{taken:%Y-%m-%d}"). "{track:02}" gives the track number at least that many digits wide.
// Braces around anything else stay as they are, so a pattern written before tokens existed
// keeps its meaning.
class TokenText {
public:
    TokenText() = default;
    explicit TokenText(std::string_view text);

    bool HasTokens() const { return tokens_ != 0; }
    bool Uses(NameToken token) const { return (tokens_ & Bit(token)) != 0; }

    // The text with every token replaced by value(token, format); a date token without a
    // format gets "%Y-%m-%d", "{track}" without one an empty format.
    std::string
    Expand(const std::function<std::string(NameToken, const std::string& format)>& value) const;

private:
    struct Piece {
        std::string text; // plain text, or a token's format
        bool isToken = false;
        NameToken token = NameToken::Name;
    };
    static unsigned Bit(NameToken token) { return 1u << static_cast<unsigned>(token); }
    void AddText(std::string_view text);

    std::vector<Piece> pieces_;
    unsigned tokens_ = 0;
};

// The token names in the order the help lists them, for messages and completion.
inline constexpr const char* kNameTokenNames[] = {
    "name", "ext", "parent", "created", "modified", "taken", "width", "height", "camera",
    "lens", "iso", "focal",  "artist",  "album",    "title", "track", "year",   "genre"};

} // namespace sorvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/name_tokens.h"

#include <iterator>
#include <optional>

namespace sorvane {
namespace {

constexpr const char* kDefaultDateFormat = "%Y-%m-%d";

bool IsDate(NameToken token) {
    return token == NameToken::Created || token == NameToken::Modified || token == NameToken::Taken;
}

// Digits alone: "{track:02}".
bool IsWidth(std::string_view text) {
    // One or two digits pass, so "{track:02}" is a token while "{track:}" and "{track:002}" stay
    // plain text.
    return !text.empty() && text.size() <= 2 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool TakesFormat(NameToken token, std::string_view format) {
    return IsDate(token) || (token == NameToken::Track && IsWidth(format));
}

std::optional<NameToken> TokenNamed(std::string_view name) {
    // The index found is cast straight to NameToken, so kNameTokenNames must keep the enum's
    // order: "track" sits at index 15, the value of Track.
    for (size_t index = 0; index < std::size(kNameTokenNames); ++index) {
        if (name == kNameTokenNames[index])
            return static_cast<NameToken>(index);
    }
    return std::nullopt;
}

} // namespace

TokenText::TokenText(std::string_view text) {
    while (!text.empty()) {
        const size_t open = text.find('{');
        // Without an opening brace close becomes npos as well, so the one test below covers both a
        // missing "{" and a missing "}".
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            AddText(text);
            return;
        }
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        const size_t colon = inside.find(':');
        const std::optional<NameToken> token = TokenNamed(inside.substr(0, colon));
        if (!token ||
            (colon != std::string_view::npos && !TakesFormat(*token, inside.substr(colon + 1)))) {
            // Not a token: the "{" is plain text, and the search goes on after it.
            AddText(text.substr(0, open + 1));
            // Only the "{" is passed over, not the text up to "}", so a token further in is still
            // found: "{a{name}" gives the text "{a" and then the token for "{name}".
            text.remove_prefix(open + 1);
            continue;
        }
        AddText(text.substr(0, open));
        // The default format applies only when there is no colon; "{taken:}" hands on an empty
        // format.
        std::string format = colon != std::string_view::npos ? std::string(inside.substr(colon + 1))
                             : IsDate(*token)                ? std::string(kDefaultDateFormat)
                                                             : std::string();
        pieces_.push_back({std::move(format), true, *token});
        tokens_ |= Bit(*token);
        text.remove_prefix(close + 1);
    }
}

void TokenText::AddText(std::string_view text) {
    if (text.empty())
        return;
    // Neighbouring text is joined to the last piece, so a rejected "{" and the text that follows
    // it form one piece.
    if (!pieces_.empty() && !pieces_.back().isToken)
        pieces_.back().text.append(text);
    else
        pieces_.push_back({std::string(text), false, NameToken::Name});
}

std::string TokenText::Expand(
    const std::function<std::string(NameToken, const std::string& format)>& value) const {
    std::string result;
    for (const Piece& piece : pieces_)
        result += piece.isToken ? value(piece.token, piece.text) : piece.text;
    return result;
}

} // namespace sorvane

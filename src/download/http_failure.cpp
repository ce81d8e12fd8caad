// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/http_failure.h"

namespace sorvane {

// Supplies the wording and the retry verdicts for transfers that fail. HttpSession::Finish settles
// declined, stopped, stalled and cut-short transfers itself and brings the remaining libcurl codes
// to CurlErrorText and IsPassingCurlError, and the status of an error answer to IsPassingHttpCode.
// Nothing here keeps state. Wording and verdict come from separate switches, so a code added to
// one has to be considered for the other as well.
std::string DurationText(std::chrono::milliseconds span) {
    const auto ms = span.count();
    if (ms % 1000 != 0)
        return std::to_string(ms) + " milliseconds";
    return ms == 1000 ? "1 second" : std::to_string(ms / 1000) + " seconds";
}

std::string CurlErrorText(const CurlLibrary& curl, CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "No such host";
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "No such proxy host";
    case CURLE_COULDNT_CONNECT:
        return "Could not connect to the server";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return "The server's certificate is not trusted";
    case CURLE_SSL_CACERT_BADFILE:
        return "The certificates to trust could not be read";
    case CURLE_SSL_CONNECT_ERROR:
        return "A secure connection to the server could not be made";
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Only a redirect can lead here: the first address is checked before the request.
        return "Redirected to an address that is not http or https";
    case CURLE_TOO_MANY_REDIRECTS:
        return "Redirected more than " + std::to_string(kMaxRedirects) + " times";
    case CURLE_GOT_NOTHING:
        return "The server closed the connection without an answer";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return "The connection to the server broke off";
    case CURLE_WRITE_ERROR:
        return "The file could not be written";
    case CURLE_READ_ERROR:
        return "The cookie file could not be read";
    // Timeouts and partial files have no case above because Finish words them itself, with the
    // time limit or the byte counts.
    default:
        return curl.easy_strerror(code);
    }
}

bool IsPassingCurlError(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return true;
    default:
        return false;
    }
}

// A 416 counts as final here; Finish adds the exception for a resumed transfer, which can succeed
// when it starts from byte 0. Other codes, such as 404, are not retried.
bool IsPassingHttpCode(long code) {
    switch (code) {
    case 408:
    case 429:
    case 500:
    case 502:
    case 503:
    case 504:
        return true;
    default:
        return false;
    }
}

} // namespace sorvane

/*
 * Checks names, server addresses and player tokens against plain ASCII ranges, whatever the
 * locale. The two problem functions return the first broken rule as text; addressProblem walks
 * scheme, host, port and path from left to right.
 */
#include "base/OnlinePlayer.h"

#include <algorithm>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool allowedInName(char c) { return isLetter(c) || isDigit(c) || c == ' ' || c == '-' || c == '_'; }

std::string nameProblem(const std::string& name) {
    if (name.empty()) return "a name is needed";
    if (name.size() > online::kMaxNameLength) return "a name has at most 16 characters";
    if (!std::all_of(name.begin(), name.end(), allowedInName))
        return "a name has only letters, digits, spaces, '-' and '_'";
    if (name.front() == ' ' || name.back() == ' ') return "a name does not begin or end with a space";
    return {};
}

std::string addressProblem(const std::string& address) {
    std::size_t at = 0;
    // No text begins with both schemes, so at ends as 7, 8 or, with neither, 0.
    for (const char* scheme : {"http://", "https://"})
        if (address.starts_with(scheme)) at = std::string(scheme).size();
    if (at == 0) return "an address begins with http:// or https://";
    // With nothing after the host the search gives npos, which min turns into the end of the text.
    const std::size_t hostEnd = std::min(address.find_first_of(":/", at), address.size());
    const std::string host = address.substr(at, hostEnd - at);
    if (host.empty()) return "an address names its server after the //";
    if (!std::all_of(host.begin(), host.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '.' || c == '-'; }))
        return "a server's name has only letters, digits, '.' and '-'";
    std::size_t pathAt = hostEnd;
    if (hostEnd < address.size() && address[hostEnd] == ':') {
        pathAt = std::min(address.find('/', hostEnd), address.size());
        const std::string port = address.substr(hostEnd + 1, pathAt - hostEnd - 1);
        // Length and digits are tested before stoi, which throws on empty or non-numeric text;
        // five digits, at most 99999, fit an int.
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit) || std::stoi(port) < 1 ||
            std::stoi(port) > 65535)
            return "a port is a number from 1 to 65535";
    }
    const std::string path = address.substr(pathAt);
    // Bytes beyond ASCII fail too: they are negative as signed char and above 126 as unsigned.
    if (!std::all_of(path.begin(), path.end(), [](char c) { return c > ' ' && c < 127; }))
        return "an address has no spaces";
    return {};
}

bool isPlayerToken(const std::string& token) {
    return token.size() >= 32 && token.size() <= 64 &&
           std::all_of(token.begin(), token.end(), [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); });
}

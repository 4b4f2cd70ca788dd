/*
 * Builds the leaderboard page as one string: the fixed head, a section for each board in the order
 * given, then the fixed foot. A section is a heading over a table with a row for each entry, or a
 * line of text when the board is empty. Strings from the boards go through escapeHtml on their way
 * into the markup; numbers come from std::to_string and need no escaping.
 */
#include "server/BoardPage.h"

namespace {

// Ends with the main element still open for the sections to follow; kFoot closes it. The styles
// have to stay inline: the page is served with default-src 'none' and only inline styles allowed,
// so the browser would block a stylesheet, font or picture loaded from a URL.
constexpr const char* kHead = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Stickbrawl leaderboard</title>
<style>
  :root { color-scheme: dark; }
  body { margin: 0; font: 16px/1.4 system-ui, sans-serif; background: #14161f; color: #e8e9f2; }
  header { padding: 20px 16px 8px; text-align: center; }
  h1 { margin: 0; font-size: 28px; letter-spacing: 2px; color: #ffd23f; text-transform: uppercase; }
  header p { margin: 6px 0 0; color: #9aa0bd; font-size: 14px; }
  main { display: grid; gap: 16px; padding: 16px; grid-template-columns: 1fr; max-width: 1200px; margin: 0 auto; }
  @media (min-width: 900px) { main { grid-template-columns: repeat(3, 1fr); } }
  section { background: #1e2130; border-radius: 10px; padding: 12px 14px; box-shadow: 0 2px 8px #0006; }
  h2 { margin: 0 0 8px; font-size: 18px; color: #b6f542; text-transform: uppercase; letter-spacing: 1px; }
  table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
  th { text-align: left; font-size: 12px; color: #9aa0bd; font-weight: 600; padding: 4px 6px; }
  td { padding: 5px 6px; border-top: 1px solid #2c3045; }
  td.rank { color: #9aa0bd; width: 2em; }
  tr.first td { color: #ffd23f; font-weight: 700; }
  td.name { word-break: break-all; }
  td.score, th.score { text-align: right; }
  td.date { color: #9aa0bd; font-size: 13px; white-space: nowrap; }
  a { color: #6fc3ff; }
  .empty { color: #9aa0bd; font-style: italic; }
  footer { text-align: center; color: #6d7290; font-size: 13px; padding: 8px 16px 24px; }
  code { color: #c8cde8; }
</style>
</head>
<body>
<header>
<h1>Stickbrawl leaderboard</h1>
<p>Every score here was played again on the server, frame by frame, before it counted.</p>
</header>
<main>
)html";

constexpr const char* kFoot = R"html(</main>
<footer>Watch a run: download its replay, then <code>stickbrawl --replay run-N.replay</code></footer>
</body>
</html>
)html";

// Writes six cells to match the six headings in section(), so a column added to one needs its twin
// in the other. Run 12 links to /api/runs/12/replay and downloads as run-12.replay, the file name
// pattern the footer's command uses.
std::string row(const BoardEntry& entry) {
    const std::string id = std::to_string(entry.runId);
    return std::string("<tr") + (entry.rank == 1 ? " class=\"first\"" : "") + "><td class=\"rank\">" +
           std::to_string(entry.rank) + "</td><td class=\"name\">" + escapeHtml(entry.name) +
           "</td><td class=\"score\">" + std::to_string(entry.score) + "</td><td class=\"score\">" +
           std::to_string(entry.detail) + "</td><td class=\"date\">" + escapeHtml(entry.date) +
           "</td><td><a href=\"/api/runs/" + id + "/replay\" download=\"run-" + id + ".replay\">replay</a></td></tr>\n";
}

std::string section(const BoardOnPage& board) {
    std::string html = "<section id=\"" + escapeHtml(board.id) + "\">\n<h2>" + escapeHtml(board.title) + "</h2>\n";
    if (board.entries.empty()) return html + "<p class=\"empty\">No proven runs yet.</p>\n</section>\n";
    html += "<table>\n<thead><tr><th>#</th><th>Name</th><th class=\"score\">Score</th><th class=\"score\">" +
            escapeHtml(board.detail) + "</th><th>Date</th><th></th></tr></thead>\n<tbody>\n";
    for (const BoardEntry& entry : board.entries) html += row(entry);
    return html + "</tbody>\n</table>\n</section>\n";
}

}  // namespace

// Works in one pass, so the ampersand of a reference just written is not escaped again: a<b
// becomes a&lt;b. Both kinds of quote are replaced, which lets the result stand inside an
// attribute, as the section's id does. The bytes of multi-byte UTF-8 letters match no case and are
// copied unchanged.
std::string escapeHtml(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string boardPage(const std::vector<BoardOnPage>& boards) {
    std::string html = kHead;
    for (const BoardOnPage& board : boards) html += section(board);
    return html + kFoot;
}

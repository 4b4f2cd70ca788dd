/*
 * Keeps submitted runs, their queue and the boards in PostgreSQL. A run goes in through submit as
 * queued, is taken by claim, kept by renew and closed by finish as verified or refused; the boards
 * are worked out from the verified rows at each reading. Every method opens one transaction on its
 * thread's connection, and one that ends without commit is rolled back. A connection carries one
 * transaction at a time, so a method must end its own before it calls another that opens one.
 */
#include "server/RunStore.h"

#include <memory>

#include <pqxx/pqxx>

namespace {

// Plain SQL; every value is a parameter ($1, $2, ...).
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    name_key   text PRIMARY KEY,
    name       text NOT NULL,
    token_hash text NOT NULL,
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE IF NOT EXISTS runs (
    id            bigserial PRIMARY KEY,
    name_key      text NOT NULL REFERENCES players (name_key),
    token_hash    text NOT NULL,
    address       text NOT NULL,
    submitted_at  timestamptz NOT NULL DEFAULT now(),
    replay        bytea NOT NULL,
    state         text NOT NULL DEFAULT 'queued' CHECK (state IN ('queued', 'claimed', 'verified', 'refused')),
    claimed_by    text,
    claim_expires timestamptz,
    attempts      integer NOT NULL DEFAULT 0,
    reason        text,
    board         text,
    level         integer,
    wave          integer,
    stars         integer,
    frames        integer,
    score         bigint,
    signature     text,
    finished_at   timestamptz
);
CREATE INDEX IF NOT EXISTS runs_waiting ON runs (id) WHERE state IN ('queued', 'claimed');
CREATE INDEX IF NOT EXISTS runs_on_board ON runs (board, name_key, score DESC) WHERE state = 'verified';
CREATE INDEX IF NOT EXISTS runs_by_token ON runs (token_hash, submitted_at);
CREATE INDEX IF NOT EXISTS runs_by_address ON runs (address, submitted_at);
CREATE UNIQUE INDEX IF NOT EXISTS runs_one_per_play ON runs (signature) WHERE state = 'verified';
)sql";

// Taken while the schema is made, so two processes starting together do not race.
constexpr long kSchemaLock = 0x5b5e4e72;

// An SQL expression to be placed in a statement whose $1 is the plain token. The database does the
// hashing, and the 64 hex digits that come back are what submit stores and compares.
constexpr const char* kTokenHash = "encode(sha256(convert_to($1, 'UTF8')), 'hex')";

// Each board's entries, one per player: (name_key, run_id, score, detail, at).
std::string entriesOf(const std::string& board) {
    // The total and the run to watch come from two subqueries: t adds up a player's scores and
    // counts distinct levels, so runs of levels 1, 1 and 2 give a detail of 2, while b picks the
    // single run with the highest score. USING joins them on name_key, one row each.
    if (board == "classic") {
        return R"sql(
        SELECT t.name_key, b.id AS run_id, t.score, t.detail, t.at FROM
          (SELECT name_key, sum(score) AS score, count(DISTINCT level)::integer AS detail, max(finished_at) AS at
             FROM runs WHERE state = 'verified' AND board = $1 GROUP BY name_key) t
          JOIN (SELECT DISTINCT ON (name_key) name_key, id FROM runs
                 WHERE state = 'verified' AND board = $1 ORDER BY name_key, score DESC, id) b USING (name_key))sql";
    }
    // DISTINCT ON keeps the first row of each name_key in the ORDER BY, which is why the sort must
    // begin with name_key: then comes the best score, and of equal scores the lowest id, the run
    // sent first.
    return R"sql(
        SELECT DISTINCT ON (name_key) name_key, id AS run_id, score, wave AS detail, finished_at AS at
          FROM runs WHERE state = 'verified' AND board = $1 ORDER BY name_key, score DESC, id)sql";
}

// Ranks are given inside the WITH, before anything the caller appends, so entryOf can filter for
// one player and still read the place on the whole board. Equal scores share a rank and the next
// one is skipped: 900, 700, 700, 500 rank 1, 2, 2, 4. The text ends without WHERE or ORDER BY so
// that callers can add theirs; $1 is the board, and their own values start at $2.
std::string rankedBoard(const std::string& board) {
    return "WITH entries AS (" + entriesOf(board) +
           "), ranked AS (SELECT rank() OVER (ORDER BY e.score DESC) AS rank, p.name, e.name_key, e.score, e.detail,"
           " to_char(e.at AT TIME ZONE 'UTC', 'YYYY-MM-DD') AS date, e.run_id"
           " FROM entries e JOIN players p USING (name_key))"
           " SELECT rank, name, score, detail, date, run_id FROM ranked";
}

// Reads by position, so the order must stay that of the last SELECT in rankedBoard. The detail of
// a survival entry is the nullable wave column, and null becomes 0.
BoardEntry entryFrom(const pqxx::row& row) {
    BoardEntry entry;
    entry.rank = row[0].as<int>();
    entry.name = row[1].as<std::string>();
    entry.score = row[2].as<std::int64_t>();
    entry.detail = row[3].is_null() ? 0 : row[3].as<int>();
    entry.date = row[4].as<std::string>();
    entry.runId = row[5].as<std::int64_t>();
    return entry;
}

// The connection belongs to the thread, not to a RunStore: stores with the same URL share it on
// one thread, and one with another URL replaces it. A reference from here must not be handed to
// another thread.
pqxx::connection& connectionTo(const std::string& url) {
    thread_local std::string openUrl;
    thread_local std::unique_ptr<pqxx::connection> connection;
    if (!connection || !connection->is_open() || openUrl != url) {
        // The old connection is closed before the new one is opened. If opening throws, the
        // pointer stays empty and the next call tries again; openUrl changes only after success.
        connection.reset();
        connection = std::make_unique<pqxx::connection>(url);
        openUrl = url;
    }
    return *connection;
}

// Makes the key a name is owned and looked up by: "Ann" and "ANN" are one player. Only A to Z
// change, so the bytes of other UTF-8 letters stay as they are. submit and entryOf must use the
// same folding, or stored players would no longer be found.
std::string lowered(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

}  // namespace

// Only keeps the URL; the first method that needs the database connects.
RunStore::RunStore(std::string databaseUrl) : url_(std::move(databaseUrl)) {}

// The lock lasts until the transaction ends, so it is taken first and in the same transaction as
// the tables: a second process waits for the commit and then finds everything there. IF NOT EXISTS
// leaves an existing table untouched, so a column added to kSchema does not reach a database that
// already has the table.
void RunStore::prepareSchema() {
    pqxx::work work(connectionTo(url_));
    work.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLock);
    // Run without parameters because PostgreSQL takes only one statement in a parameterised query,
    // and the schema holds several.
    work.exec(kSchema);
    work.commit();
}

// Rate limits come first, then the name's owner, then the run itself, all in one transaction. Each
// refusal returns before the commit, leaves no row behind and gives a run id of 0.
Submission RunStore::submit(const std::string& name, const std::string& token, const std::string& address,
                            const std::string& replay, const SubmitLimits& limits) {
    pqxx::work work(connectionTo(url_));
    const std::string hash = work.exec_params1(std::string("SELECT ") + kTokenHash, token)[0].as<std::string>();
    // One query counts both limits over the last minute. Only stored runs count, so submissions
    // turned away here do not lengthen the wait. With a limit of 10, the tenth run passes on a
    // count of 9 and the eleventh is stopped on 10.
    const pqxx::row recent = work.exec_params1(
        "SELECT count(*) FILTER (WHERE token_hash = $1), count(*) FILTER (WHERE address = $2) FROM runs"
        " WHERE (token_hash = $1 OR address = $2) AND submitted_at > now() - interval '1 minute'",
        hash, address);
    if (recent[0].as<int>() >= limits.perTokenPerMinute) return {Submission::Outcome::TooManyFromToken};
    if (recent[1].as<int>() >= limits.perAddressPerMinute) return {Submission::Outcome::TooManyFromAddress};

    const std::string key = lowered(name);
    // Claims a new name or does nothing when the key exists; the query after it then reads whoever
    // owns it. When two tokens send the same new name at once, the second insert waits for the
    // first, and both compare against the one that won. The spelling shown on the boards stays
    // that of the first submission.
    work.exec_params("INSERT INTO players (name_key, name, token_hash) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                     key, name, hash);
    const std::string owner =
        work.exec_params1("SELECT token_hash FROM players WHERE name_key = $1", key)[0].as<std::string>();
    if (owner != hash) return {Submission::Outcome::NameTaken};
    // The state and the attempt count come from the column defaults, 'queued' and 0, which is what
    // claim looks for. The binarystring sends the replay as bytea rather than as text.
    const std::int64_t id =
        work.exec_params1("INSERT INTO runs (name_key, token_hash, address, replay) VALUES ($1, $2, $3, $4) RETURNING id",
                          key, hash, address, pqxx::binarystring(replay))[0]
            .as<std::int64_t>();
    work.commit();
    return {Submission::Outcome::Queued, id};
}

std::optional<RunStatus> RunStore::status(std::int64_t runId) {
    pqxx::work work(connectionTo(url_));
    // The verdict columns are null until the run is finished, and coalesce gives empty strings and
    // zeros in their place, so the conversions below do not meet a null.
    const pqxx::result found = work.exec_params(
        "SELECT r.id, p.name, r.state, coalesce(r.reason, ''), coalesce(r.board, ''), coalesce(r.score, 0),"
        " coalesce(r.wave, 0), coalesce(r.level, 0) FROM runs r JOIN players p USING (name_key) WHERE r.id = $1",
        runId);
    if (found.empty()) return std::nullopt;
    const pqxx::row& row = found[0];
    RunStatus status;
    status.id = row[0].as<std::int64_t>();
    status.name = row[1].as<std::string>();
    status.state = row[2].as<std::string>();
    if (status.state == "claimed") status.state = "queued";
    status.reason = row[3].as<std::string>();
    status.board = row[4].as<std::string>();
    status.score = row[5].as<std::int64_t>();
    status.wave = row[6].as<int>();
    status.level = row[7].as<int>();
    // Ends this transaction before entryOf opens its own on the same connection; two at once would
    // throw. The rank is that of the player's board entry, which may rest on another run than this
    // one.
    work.commit();
    if (status.state == "verified")
        if (const std::optional<BoardEntry> entry = entryOf(status.board, status.name)) status.rank = entry->rank;
    return status;
}

// The state is part of the query because a refused run's replay has been emptied and a waiting one
// is not yet to be shown; both give nullopt, as an unknown id does.
std::optional<std::string> RunStore::verifiedReplay(std::int64_t runId) {
    pqxx::work work(connectionTo(url_));
    const pqxx::result found = work.exec_params("SELECT replay FROM runs WHERE id = $1 AND state = 'verified'", runId);
    if (found.empty()) return std::nullopt;
    return pqxx::binarystring(found[0][0]).str();
}

std::vector<BoardEntry> RunStore::board(const std::string& board, int limit) {
    pqxx::work work(connectionTo(url_));
    // Among equal ranks the lower run id comes first, which keeps the order steady between calls.
    // The limit counts rows, so it can cut through a group of equal ranks.
    const pqxx::result rows = work.exec_params(rankedBoard(board) + " ORDER BY rank, run_id LIMIT $2", board, limit);
    std::vector<BoardEntry> entries;
    for (const pqxx::row& row : rows) entries.push_back(entryFrom(row));
    return entries;
}

std::optional<BoardEntry> RunStore::entryOf(const std::string& board, const std::string& name) {
    pqxx::work work(connectionTo(url_));
    const pqxx::result rows = work.exec_params(rankedBoard(board) + " WHERE name_key = $2", board, lowered(name));
    if (rows.empty()) return std::nullopt;
    return entryFrom(rows[0]);
}

// Choosing and marking happen in one UPDATE. The inner SELECT locks the lowest waiting id, and
// SKIP LOCKED makes other workers pass over that row instead of waiting for it, so two do not
// leave with the same run. The commit comes before the replay is returned: from then on the lease
// alone decides when another worker may take it, and a retaken run comes back with attempts of 2
// or more.
std::optional<ClaimedRun> RunStore::claim(const std::string& workerId, int leaseSeconds) {
    pqxx::work work(connectionTo(url_));
    const pqxx::result claimed = work.exec_params(
        "UPDATE runs SET state = 'claimed', claimed_by = $1, claim_expires = now() + make_interval(secs => $2),"
        " attempts = attempts + 1"
        " WHERE id = (SELECT id FROM runs WHERE state = 'queued' OR (state = 'claimed' AND claim_expires < now())"
        "             ORDER BY id FOR UPDATE SKIP LOCKED LIMIT 1)"
        " RETURNING id, replay, attempts",
        workerId, leaseSeconds);
    work.commit();
    if (claimed.empty()) return std::nullopt;
    return ClaimedRun{claimed[0][0].as<std::int64_t>(), pqxx::binarystring(claimed[0][1]).str(),
                      claimed[0][2].as<int>()};
}

// The lease is counted from now, not added to what is left: renewing for 30 seconds with 20 to go
// leaves 30. A lease that has run out can still be renewed while no one else has taken the run;
// false means the claim is gone or the run is finished.
bool RunStore::renew(std::int64_t runId, const std::string& workerId, int leaseSeconds) {
    pqxx::work work(connectionTo(url_));
    const pqxx::result renewed = work.exec_params(
        "UPDATE runs SET claim_expires = now() + make_interval(secs => $3)"
        " WHERE id = $1 AND claimed_by = $2 AND state = 'claimed' RETURNING id",
        runId, workerId, leaseSeconds);
    work.commit();
    return !renewed.empty();
}

namespace {

// Ends every UPDATE that closes a run. It fixes $1 as the run and $2 as the worker, so a
// statement's own values begin at $3. An empty result means the claim was lost, or the run already
// closed, and nothing was changed.
constexpr const char* kStillOurs = " WHERE id = $1 AND claimed_by = $2 AND state = 'claimed' RETURNING id";

// Drops the replay's bytes along with the refusal; they become an empty bytea because the column
// is NOT NULL. The row itself stays, so status can still give the reason.
bool storeRefusal(pqxx::connection& connection, std::int64_t runId, const std::string& workerId,
                  const std::string& reason) {
    pqxx::work work(connection);
    const pqxx::result done = work.exec_params(
        std::string("UPDATE runs SET state = 'refused', reason = $3, finished_at = now(), replay = ''::bytea") +
            kStillOurs,
        runId, workerId, reason);
    work.commit();
    return !done.empty();
}

}  // namespace

bool RunStore::finish(std::int64_t runId, const std::string& workerId, const Verdict& verdict) {
    pqxx::connection& connection = connectionTo(url_);
    if (!verdict.verified) return storeRefusal(connection, runId, workerId, verdict.reason);
    // The unique index on the signatures of verified runs settles copies, even when two workers
    // finish the same play together. Its violation leaves the try block, which destroys the failed
    // transaction and frees the connection for the lookup and the refusal. If run 7 already holds
    // the signature, this run is refused with a reason that names run 7.
    try {
        pqxx::work work(connection);
        const pqxx::result done = work.exec_params(
            std::string("UPDATE runs SET state = 'verified', finished_at = now(), board = $3, level = $4, wave = $5,"
                        " stars = $6, frames = $7, score = $8, signature = $9") +
                kStillOurs,
            runId, workerId, verdict.board, verdict.level, verdict.wave, verdict.stars, verdict.frames, verdict.score,
            verdict.signature);
        work.commit();
        return !done.empty();
    } catch (const pqxx::unique_violation&) {
        // The same play already counts: whoever sends it again only copied it.
        return storeRefusal(connection, runId, workerId, copyOf(verifiedRunOf(verdict.signature).value_or(0)));
    }
}

// The partial unique index allows one verified row per signature, so the first row is the only
// one.
std::optional<std::int64_t> RunStore::verifiedRunOf(const std::string& signature) {
    pqxx::work work(connectionTo(url_));
    const pqxx::result first =
        work.exec_params("SELECT id FROM runs WHERE signature = $1 AND state = 'verified'", signature);
    work.commit();
    if (first.empty()) return std::nullopt;
    return first[0][0].as<std::int64_t>();
}

std::string RunStore::copyOf(std::int64_t original) {
    return "this play was already submitted: it counts as run " + std::to_string(original);
}

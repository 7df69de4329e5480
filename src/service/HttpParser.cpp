/*
 * Turns a growing byte buffer into HTTP requests with a state machine that can stop at any byte
 * and resume when more arrive. The caller feeds bytes and runs next(), which steps from head to
 * body or chunks until a request is complete, input runs short or an error is found. The framing
 * fields of the head decide which phase follows it. A finished request stays put until take()
 * removes it, and only then is the next head read. pos_ separates parsed bytes from unparsed ones
 * in buffer_, and a set error_ ends parsing for good.
 */
#include "service/HttpParser.h"

#include <algorithm>
#include <cctype>

namespace svc {

namespace {
// Bounds each line of the chunked framing: sizes with their extensions, the line end after a
// chunk, and trailer fields. A CR counts towards it.
constexpr qsizetype kMaxChunkLine = 4096;

bool isTokenChar(char c)
{
    static const QByteArray extra("!#$%&'*+-.^_`|~");
    return std::isalnum(static_cast<unsigned char>(c)) || extra.contains(c);
}

bool isToken(const QByteArray& s)
{
    // The empty check is needed because all_of is true for an empty range.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), isTokenChar);
}

// The lines of a head, without their CR LF (or bare LF).
std::vector<QByteArray> headLines(const QByteArray& head)
{
    std::vector<QByteArray> lines;
    // "GET / HTTP/1.1\r\nHost: a\r\n\r\n" splits into four pieces, the last two empty once the CR
    // is cut; the loop below drops those.
    for (const QByteArray& l : head.split('\n')) {
        QByteArray line = l.endsWith('\r') ? l.chopped(1) : l;
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}
} // namespace

QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& [k, v] : headers)
        if (k == name)
            return v;
    return {};
}

bool HttpRequest::hasHeader(const QByteArray& name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return h.first == name; });
}

bool HttpRequest::keepAlive() const
{
    // Connection fields may repeat and hold comma-separated options, so all are read before
    // deciding. "close" wins: "keep-alive, close" gives false.
    bool close = false, keep = false;
    for (const auto& [k, v] : headers) {
        if (k != "connection")
            continue;
        for (const QByteArray& option : v.toLower().split(',')) {
            QByteArray o = option.trimmed();
            close = close || o == "close";
            keep = keep || o == "keep-alive";
        }
    }
    if (close)
        return false;
    return minorVersion >= 1 || keep;
}

HttpParser::Result HttpParser::fail(int status)
{
    error_ = status;
    return Result::Error;
}

HttpParser::Result HttpParser::next()
{
    if (error_)
        return Result::Error;
    for (;;) {
        switch (phase_) {
        case Phase::Head: {
            // Empty lines before a request line are left over from the one before.
            while (pos_ < buffer_.size() && (buffer_[pos_] == '\r' || buffer_[pos_] == '\n'))
                ++pos_;
            // The head ends at whichever blank line comes first, CR LF or bare LF, and end is
            // moved just past it. For "GET / HTTP/1.1\n\n" at the buffer's start, bare is 14 and
            // end 16.
            qsizetype end = buffer_.indexOf("\r\n\r\n", pos_);
            qsizetype bare = buffer_.indexOf("\n\n", pos_);
            if (end < 0 || (bare >= 0 && bare < end))
                end = bare < 0 ? -1 : bare + 2;
            else
                end += 4;
            if (end < 0) {
                if (buffered() > limits_.maxHead)
                    return fail(431);
                compact();
                return Result::NeedMore;
            }
            // A whole oversized head can arrive in one feed, so the limit is checked here too, not
            // just while waiting.
            if (end - pos_ > limits_.maxHead)
                return fail(431);
            // Success only means the head was accepted. parseHead has already set the next phase,
            // so the loop goes on.
            if (parseHead(end) == Result::Error)
                return Result::Error;
            break;
        }
        case Phase::Body: {
            // A body of declared length is copied out only once it is all here; bytes after it
            // belong to the next request.
            if (buffered() < remaining_)
                return Result::NeedMore;
            current_.body = buffer_.mid(pos_, remaining_);
            pos_ += remaining_;
            phase_ = Phase::Done;
            break;
        }
        case Phase::ChunkSize: {
            QByteArray line;
            if (!readLine(line))
                return error_ ? Result::Error : Result::NeedMore;
            qsizetype semi = line.indexOf(';');
            QByteArray hex = (semi < 0 ? line : line.left(semi)).trimmed();
            // Fifteen hex digits are at most 60 bits, so the conversion cannot overflow. "1a;x=y"
            // gives 26.
            if (hex.isEmpty() || hex.size() > 15
                || !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
                return fail(400);
            qint64 size = hex.toLongLong(nullptr, 16);
            // Checked against the announced size, before any of the chunk's data is taken.
            if (current_.body.size() + size > limits_.maxBody)
                return fail(413);
            remaining_ = size;
            phase_ = size == 0 ? Phase::Trailer : Phase::ChunkData;
            break;
        }
        case Phase::ChunkData: {
            // Takes whatever part of the chunk has arrived: with 10 bytes due and 4 buffered, 4
            // are appended and 6 stay due.
            qsizetype n = static_cast<qsizetype>(std::min<qint64>(remaining_, buffered()));
            current_.body.append(buffer_.constData() + pos_, n);
            pos_ += n;
            remaining_ -= n;
            if (remaining_ > 0) {
                compact();
                return Result::NeedMore;
            }
            phase_ = Phase::ChunkEnd;
            break;
        }
        case Phase::ChunkEnd: {
            QByteArray line;
            if (!readLine(line))
                return error_ ? Result::Error : Result::NeedMore;
            // Anything before the line end means the chunk's data did not match its stated size.
            if (!line.isEmpty())
                return fail(400);
            phase_ = Phase::ChunkSize;
            break;
        }
        case Phase::Trailer: {
            QByteArray line;
            if (!readLine(line))
                return error_ ? Result::Error : Result::NeedMore;
            // Trailer fields are read and dropped; nothing here needs them.
            if (line.isEmpty())
                phase_ = Phase::Done;
            break;
        }
        case Phase::Done:
            return Result::Request;
        }
    }
}

// Call only after next() returned Request; earlier, it would hand out a partial request and read
// the rest of its body as a head. Pipelined bytes stay buffered, and error_ is not cleared.
HttpRequest HttpParser::take()
{
    HttpRequest r = std::move(current_);
    current_ = HttpRequest();
    phase_ = Phase::Head;
    continue_ = false;
    remaining_ = 0;
    compact();
    return r;
}

// False means either that the line is incomplete or that it is too long; callers tell the two
// apart by error_.
bool HttpParser::readLine(QByteArray& line)
{
    qsizetype nl = buffer_.indexOf('\n', pos_);
    if (nl < 0) {
        if (buffered() > kMaxChunkLine)
            fail(400);
        compact();
        return false;
    }
    if (nl - pos_ > kMaxChunkLine) {
        fail(400);
        return false;
    }
    line = buffer_.mid(pos_, nl - pos_);
    if (line.endsWith('\r'))
        line.chop(1);
    pos_ = nl + 1;
    return true;
}

// Shifts the unparsed bytes to the front, so an index into buffer_ found earlier is invalid
// afterwards.
void HttpParser::compact()
{
    if (pos_ == 0)
        return;
    if (pos_ >= buffer_.size())
        buffer_.clear();
    else
        buffer_.remove(0, pos_);
    pos_ = 0;
}

HttpParser::Result HttpParser::parseHead(qsizetype end)
{
    std::vector<QByteArray> lines = headLines(buffer_.mid(pos_, end - pos_));
    // Moved past the head first, so that the body phases start at its first byte.
    pos_ = end;
    if (lines.empty())
        return fail(400);

    // Two spaces in a row yield an empty fourth part, so only single spaces pass.
    const QList<QByteArray> parts = lines[0].split(' ');
    if (parts.size() != 3 || !isToken(parts[0]) || parts[1].isEmpty())
        return fail(400);
    const QByteArray& version = parts[2];
    // In "HTTP/1.1" the digits sit at 5 and 7. A malformed version gets 400, a well-formed one
    // with another major number, such as "HTTP/2.0", gets 505.
    if (version.size() != 8 || !version.startsWith("HTTP/") || version[6] != '.'
        || !std::isdigit(static_cast<unsigned char>(version[5])) || !std::isdigit(static_cast<unsigned char>(version[7])))
        return fail(400);
    if (version[5] != '1')
        return fail(505);
    current_.method = parts[0];
    current_.target = parts[1];
    current_.minorVersion = version[7] - '0';

    QByteArray path = current_.target;
    if (path.startsWith("http://") || path.startsWith("https://")) { // absolute form, as proxies send it
        qsizetype slash = path.indexOf('/', path.indexOf("//") + 2);
        path = slash < 0 ? QByteArray("/") : path.mid(slash);
    }
    // The query is cut before decoding, so an escaped question mark stays in the path: "/a%3Fb?c"
    // becomes "/a?b".
    qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    current_.path = QByteArray::fromPercentEncoding(path);

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        qsizetype colon = line.indexOf(':');
        // Folded lines and blanks before the colon are ways to smuggle a field past a proxy.
        if (line.startsWith(' ') || line.startsWith('\t') || colon <= 0 || !isToken(line.left(colon)))
            return fail(400);
        current_.headers.emplace_back(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }

    if (current_.minorVersion >= 1 && !current_.hasHeader("host"))
        return fail(400);

    const bool chunked = current_.hasHeader("transfer-encoding");
    QByteArray length;
    // Repeated lengths pass only if their digits are identical. Empty values are refused, so an
    // empty length afterwards means the field was absent.
    for (const auto& [k, v] : current_.headers) {
        if (k != "content-length")
            continue;
        if (v.isEmpty() || !std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })
            || (!length.isEmpty() && v != length))
            return fail(400);
        length = v;
    }
    if (chunked) {
        // Both framings at once is how requests are smuggled: refuse it.
        if (!length.isEmpty())
            return fail(400);
        // The whole value must be "chunked"; a list such as "gzip, chunked" gets 501.
        if (current_.header("transfer-encoding").toLower() != "chunked")
            return fail(501);
        phase_ = Phase::ChunkSize;
    } else if (!length.isEmpty()) {
        // Eighteen digits always fit in 63 bits, so toLongLong cannot overflow before the limit is
        // compared.
        if (length.size() > 18)
            return fail(413);
        remaining_ = length.toLongLong();
        if (remaining_ > limits_.maxBody)
            return fail(413);
        phase_ = remaining_ > 0 ? Phase::Body : Phase::Done;
    } else {
        phase_ = Phase::Done;
    }

    if (current_.hasHeader("expect")) {
        if (current_.header("expect").toLower() != "100-continue")
            return fail(417);
        // An HTTP/1.0 client cannot read an interim answer.
        continue_ = current_.minorVersion >= 1;
    }
    return Result::Request;
}

} // namespace svc

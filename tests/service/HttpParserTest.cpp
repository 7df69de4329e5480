// The request parser on its own: framing, limits, and requests split anywhere.
#include "service/HttpParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using svc::HttpLimits;
using svc::HttpParser;
using svc::HttpRequest;

namespace {
// What one run of the parser gave: the requests finished before any error, and that error's
// status. An error of 0 only says that nothing was refused; the input may still have ended in the
// middle of a request.
struct Parsed {
    std::vector<HttpRequest> requests;
    int error = 0;
};

// Feeds the bytes in pieces of `step` (0: all at once) and takes every request.
Parsed parse(const std::string& bytes, std::size_t step = 0, HttpLimits limits = {})
{
    HttpParser p(limits);
    Parsed out;
    std::size_t n = step ? step : bytes.size();
    // With a step of 0 the whole input goes in as one piece. Empty input ends the loop before a
    // zero n could matter. substr cuts the last piece short, so 10 bytes in steps of 7 go in as 7
    // and 3. Feeding stops at the first error.
    for (std::size_t at = 0; at < bytes.size() && !out.error; at += n) {
        p.feed(QByteArray::fromStdString(bytes.substr(at, n)));
        // One piece can complete several requests, so next() is asked again after each take()
        // until it wants more bytes or reports an error.
        for (;;) {
            HttpParser::Result r = p.next();
            if (r == HttpParser::Result::Request) {
                out.requests.push_back(p.take());
                continue;
            }
            if (r == HttpParser::Result::Error)
                out.error = p.errorStatus();
            break;
        }
    }
    return out;
}
} // namespace

TEST(HttpParser, PipelinedRequestsComeOutInOrderHoweverTheBytesAreSplit)
{
    // Each request frames its end differently: by Content-Length, by the blank line alone, by
    // chunks, and by bare line feeds in HTTP/1.0, which needs no Host. Chunk sizes are
    // hexadecimal, so A announces the ten digits. The chunk extension and the trailer must be
    // consumed without showing up in the body or the next request.
    const std::string bytes = "POST /afm/gateway HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello"
                              "GET /content/a%2Eb.zip?x=1 HTTP/1.1\r\nHost: x\r\nRange: bytes=0-1\r\n\r\n"
                              "POST /p HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                              "3;ext=1\r\nabc\r\nA\r\n0123456789\r\n0\r\nTrailer: t\r\n\r\n"
                              "GET /last HTTP/1.0\n\n";
    // Step 1 cuts inside every line ending and chunk size, 0 leaves the input whole, and the
    // others put the cuts at shifting places.
    for (std::size_t step : {0, 1, 2, 7, 64}) {
        Parsed p = parse(bytes, step);
        ASSERT_EQ(p.error, 0) << step;
        ASSERT_EQ(p.requests.size(), 4u) << step;
        EXPECT_EQ(p.requests[0].method, "POST");
        EXPECT_EQ(p.requests[0].body, "hello");
        // The path has its escapes decoded and the query cut off, while target keeps the text as
        // it was sent. The header is looked up in lower case although it was sent as Range.
        EXPECT_EQ(p.requests[1].path, "/content/a.b.zip");
        EXPECT_EQ(p.requests[1].target, "/content/a%2Eb.zip?x=1");
        EXPECT_EQ(p.requests[1].header("range"), "bytes=0-1");
        EXPECT_TRUE(p.requests[1].body.isEmpty());
        EXPECT_EQ(p.requests[2].body, "abc0123456789");
        EXPECT_EQ(p.requests[3].path, "/last");
        EXPECT_EQ(p.requests[3].minorVersion, 0);
    }
}

TEST(HttpParser, RefusedHeads)
{
    HttpLimits small;
    // Low limits let short inputs cross them. In the chunked case 40 is hexadecimal for 64, so two
    // chunks would make 128 bytes and the refusal is due at the second size line, before its data.
    // The head with 300 letters has no blank line, so 431 must come without waiting for one.
    small.maxBody = 100;
    small.maxHead = 200;
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    } cases[] = {
        {"body over the limit, known from its length", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 101\r\n\r\n", 413},
        {"huge length", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
        {"chunked body growing past the limit",
            "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n40\r\n" + std::string(64, 'a') + "\r\n40\r\n", 413},
        {"head over the limit", "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(300, 'a'), 431},
        {"length and chunked together", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"two different lengths", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n", 400},
        {"length not a number", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: -3\r\n\r\n", 400},
        {"unknown transfer coding", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 501},
        {"bad chunk size", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"chunk without its end", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", 400},
        {"HTTP/1.1 without Host", "GET / HTTP/1.1\r\n\r\n", 400},
        {"HTTP/2", "GET / HTTP/2.0\r\nHost: x\r\n\r\n", 505},
        {"not HTTP", "GET / FTP/1.0\r\n\r\n", 400},
        {"two spaces", "GET  / HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"folded field", "GET / HTTP/1.1\r\nHost: x\r\nX: a\r\n b\r\n\r\n", 400},
        {"space before the colon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", 400},
        {"unknown expectation", "POST / HTTP/1.1\r\nHost: x\r\nExpect: magic\r\nContent-Length: 1\r\n\r\n", 417},
    };
    for (const Case& c : cases) {
        // The status must not depend on whether the fault in the input arrives whole or one byte
        // at a time.
        for (std::size_t step : {0, 1}) {
            Parsed p = parse(c.bytes, step, small);
            EXPECT_EQ(p.error, c.status) << c.name << " (step " << step << ")";
            EXPECT_TRUE(p.requests.empty()) << c.name;
        }
    }
    // At the limit is still a request.
    Parsed atLimit = parse("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'b'), 0, small);
    ASSERT_EQ(atLimit.requests.size(), 1u);
    EXPECT_EQ(atLimit.requests[0].body.size(), 100);
}

TEST(HttpParser, KeepAliveAndExpectContinue)
{
    // HTTP/1.1 stays open by default and HTTP/1.0 closes. Connection is read as a list without
    // regard to case, and close wins when both options are named.
    struct Case {
        std::string head;
        bool keepAlive;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost: x\r\nConnection: TE, Close\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true},
        {"GET / HTTP/1.0\r\nConnection: keep-alive, close\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.head);
        ASSERT_EQ(p.requests.size(), 1u) << c.head;
        EXPECT_EQ(p.requests[0].keepAlive(), c.keepAlive) << c.head;
    }

    HttpParser p;
    p.feed("POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n");
    // The head is complete but its three body bytes are not, which is the moment a client waiting
    // for the interim answer has to be told to go on.
    EXPECT_EQ(p.next(), HttpParser::Result::NeedMore);
    EXPECT_TRUE(p.wantsContinue());
    p.feed("abc");
    ASSERT_EQ(p.next(), HttpParser::Result::Request);
    EXPECT_EQ(p.take().body, "abc");
    // Once the request is taken, the wish for an interim answer is gone and the parser holds no
    // part of another request.
    EXPECT_FALSE(p.wantsContinue());
    EXPECT_TRUE(p.idle());

    HttpParser old; // an HTTP/1.0 client cannot take an interim answer
    old.feed("POST / HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n");
    EXPECT_EQ(old.next(), HttpParser::Result::NeedMore);
    EXPECT_FALSE(old.wantsContinue());
}

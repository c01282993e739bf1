/*
 * Runs the HTTP client against real sockets on the loopback interface. A test sends a request,
 * then Await alternates socket waits with engine frames until the operation is done, and the test
 * compares the response with what the server recorded. Most servers are LocalHttpServer with a
 * handler that shapes the reply; raw sockets and EndlessServer stand in where the peer has to
 * misbehave below the level of a full reply. The last tests cover a missing client and an
 * operation that outlives its engine.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "LocalHttpServer.h"
#include "platform/engine/Engine.h"
#include "platform/net/Http.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace pv {
namespace {
using test::LocalHttpServer;
using Reply = LocalHttpServer::Reply;

// The tests talk to their own servers on 127.0.0.1, whatever proxy the environment names.
const bool PROXIES_CLEARED = [] {
  // This runs during static initialisation, before a test body can create a client that might read
  // these variables.
  for (const char* v : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY", "HTTPS_PROXY"}) ::unsetenv(v);
  return true;
}();

// Runs frames until `done` holds (or a generous bound passes), sleeping on the sockets between frames.
template <class Done>
void RunUntil(Engine& engine, HttpClient& http, Done done) {
  // The condition is tested before each round, so a finished operation costs no frame. The bound
  // of 3000 rounds, 60 seconds of engine time, lets a request that hangs fail its test instead of
  // blocking the run.
  for (int i = 0; i < 3000 && !done(); ++i) {
    http.WaitForActivity(10);
    engine.Tick(0.02f);
  }
}

HttpResponse Await(Engine& engine, HttpClient& http, const HttpOperation& op) {
  RunUntil(engine, http, [&] { return op.IsDone(); });
  // A non-fatal check, since ASSERT cannot be used in a function that returns a value. On a
  // time-out the caller still gets whatever Result gives for an unfinished operation.
  EXPECT_TRUE(op.IsDone());
  return op.Result();
}

// A handler that reads the request and never answers.
Reply Stall(const LocalHttpServer::Request&) {
  Reply r;
  r.stall = true;
  return r;
}

// A socket bound to a free port on 127.0.0.1; `addr` gets its address.
int BindLoopback(sockaddr_in& addr) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Clearing the address leaves port 0, which asks the kernel to choose a free port.
  addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  // Reading the address back replaces port 0 with the chosen port, which RootUrl needs.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return fd;
}

std::string RootUrl(const sockaddr_in& addr) {
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
}

class HttpClientTest : public ::testing::Test {
 protected:
  // The engine has to be declared before http, because members are initialised in order and http
  // is obtained from it.
  Engine engine;
  HttpClient& http = engine.AddModule<HttpClient>();
};

struct Part {
  std::string headers;
  std::string content;
};

// Cuts a recorded multipart body into its parts, in the order sent, with the headers and content
// of each kept as raw text. The result is empty when the content type names no boundary. It takes
// everything after the marker as the boundary, so this must be the last parameter and unquoted.
std::vector<Part> SplitMultipart(const LocalHttpServer::Request& r) {
  std::string type = r.Header("content-type");
  std::string marker = "boundary=";
  auto at = type.find(marker);
  if (at == std::string::npos) return {};
  // In the body each delimiter is the declared boundary with two dashes in front.
  std::string boundary = "--" + type.substr(at + marker.size());
  std::vector<Part> parts;
  size_t pos = r.body.find(boundary);
  while (pos != std::string::npos) {
    pos += boundary.size();
    // Two more dashes after the delimiter mark the end of the whole body.
    if (r.body.compare(pos, 2, "--") == 0) break;
    pos += 2;  // CRLF after the boundary
    // The CRLF before a delimiter belongs to the delimiter, so searching for both together keeps
    // it out of the part's content.
    size_t next = r.body.find("\r\n" + boundary, pos);
    if (next == std::string::npos) break;
    std::string whole = r.body.substr(pos, next - pos);
    size_t split = whole.find("\r\n\r\n");
    parts.push_back({whole.substr(0, split), whole.substr(split + 4)});
    // Steps over that CRLF and lands on the boundary itself, where the next round expects to
    // start.
    pos = next + 2;
  }
  return parts;
}

TEST_F(HttpClientTest, GetReturnsStatusAndBody) {
  LocalHttpServer server([](const auto& r) { return Reply{200, "hello " + r.target}; });
  HttpResponse r = Await(engine, http, http.Send(HttpRequest::Get(server.Url("/cfg?app=x&v=47"))));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello /cfg?app=x&v=47");
  EXPECT_EQ(r.error, "");
  ASSERT_EQ(server.Received().size(), 1u);
  EXPECT_EQ(server.Received()[0].method, "GET");
  EXPECT_EQ(server.Received()[0].body, "");
}

TEST_F(HttpClientTest, PostsFormFieldsEncodedInOrder) {
  LocalHttpServer server([](const auto&) { return Reply{200, "{}"}; });
  auto op = http.Send(
      HttpRequest::PostForm(server.Url("/matchfinder.php"),
                            {{"action", "randMatch"}, {"playerId", "G:1 2&3=4/\xc3\xa9"}, {"map", "2"}}));
  HttpResponse r = Await(engine, http, op);
  EXPECT_TRUE(r.ok) << r.error;
  auto got = server.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].Header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(got[0].body, "action=randMatch&playerId=G%3A1+2%263%3D4%2F%C3%A9&map=2");
  // The test server never sends an interim 100 Continue, so a client that asked for one would wait
  // for an answer that does not come.
  EXPECT_EQ(got[0].Header("expect"), "");
}

TEST_F(HttpClientTest, PostsMultipartPartsInOrderWithRepeatedNames) {
  LocalHttpServer server([](const auto&) { return Reply{200, "ok"}; });
  std::string replay = R"({"playerId":"p","Transforms":[]})";
  auto op = http.Send(HttpRequest::PostMultipart(
      server.Url("/matchprocessor.php"),
      {HttpPart::Text("action", "upload"), HttpPart::Text("tag", "one"),
       HttpPart::File("file", "M0L3.rp", "application/json", replay), HttpPart::Text("tag", "two")}));
  HttpResponse r = Await(engine, http, op);
  EXPECT_TRUE(r.ok) << r.error;
  auto got = server.Received();
  ASSERT_EQ(got.size(), 1u);
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test.
  EXPECT_EQ(got[0].Header("content-type").rfind("multipart/form-data; boundary=", 0), 0u);
  auto parts = SplitMultipart(got[0]);
  // Four parts show that the two fields named tag were neither merged nor moved together around
  // the file.
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].headers, "Content-Disposition: form-data; name=\"action\"");
  EXPECT_EQ(parts[0].content, "upload");
  EXPECT_EQ(parts[1].headers, "Content-Disposition: form-data; name=\"tag\"");
  EXPECT_EQ(parts[1].content, "one");
  EXPECT_EQ(parts[2].headers,
            "Content-Disposition: form-data; name=\"file\"; filename=\"M0L3.rp\"\r\nContent-Type: "
            "application/json");
  EXPECT_EQ(parts[2].content, replay);
  EXPECT_EQ(parts[3].headers, "Content-Disposition: form-data; name=\"tag\"");
  EXPECT_EQ(parts[3].content, "two");
}

TEST_F(HttpClientTest, ErrorStatusIsAFailureThatKeepsTheBody) {
  struct Case {
    int status;
    bool ok;
  };
  // 399 and 400 mark the border between success and failure. A 204 reply carries no body by the
  // protocol, hence its empty text.
  for (Case c : {Case{404, false}, Case{400, false}, Case{500, false}, Case{204, true}, Case{399, true}}) {
    // The handler refers to c, which is fine because the server is destroyed, and its threads
    // joined, before the loop moves to the next case.
    LocalHttpServer server([&](const auto&) { return Reply{c.status, c.status == 204 ? "" : "why"}; });
    HttpResponse r = Await(engine, http, http.Send(HttpRequest::Get(server.Url("/x"))));
    EXPECT_EQ(r.ok, c.ok) << c.status;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.status == 204 ? "" : "why");
    EXPECT_EQ(r.error.empty(), c.ok) << r.error;
  }
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
  // A bound socket that does not listen: the port stays ours and every connect is refused.
  sockaddr_in addr;
  int fd = BindLoopback(addr);
  ASSERT_GE(fd, 0);
  HttpResponse r = Await(engine, http, http.Send(HttpRequest::PostForm(RootUrl(addr), {{"a", "b"}})));
  ::close(fd);
  EXPECT_FALSE(r.ok);
  // Status 0 means that no HTTP status was received; the reason is in the error text.
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
  // The cancelled flag keeps a request that was given up apart from one that failed by itself.
  EXPECT_FALSE(r.cancelled);
}

TEST_F(HttpClientTest, UnansweredConnectTimesOut) {
  // A listener that never accepts, its queue filled: further connection attempts get no answer.
  sockaddr_in addr;
  int listener = BindLoopback(addr);
  ASSERT_GE(listener, 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  std::vector<int> fillers;
  // With a backlog of 0, four attempts are enough to fill the queue. The sockets are non-blocking
  // so that connect returns at once even for the attempts that get no answer.
  for (int i = 0; i < 4; ++i) {
    int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(f, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(f);
  }
  auto request = HttpRequest::Get(RootUrl(addr));
  request.connectTimeoutMs = 300;
  HttpResponse r = Await(engine, http, http.Send(request));
  for (int f : fillers) ::close(f);
  ::close(listener);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  // Leaving out the first letter matches the word with either a capital or a small c.
  EXPECT_NE(r.error.find("onnect"), std::string::npos) << r.error;
}

// A server that never answers: the stall limit or the total time-out ends the request.
TEST_F(HttpClientTest, StalledServerTimesOut) {
  struct Case {
    int stallSeconds;
    int totalTimeoutMs;
    const char* error;
  };
  LocalHttpServer server(Stall);
  // Each case sets one limit low and the other far out of reach, 1 second against 300, then 200 ms
  // against 30 seconds, so the error text shows which limit fired.
  for (Case c : {Case{1, 300000, "too slow"}, Case{30, 200, "timed out"}}) {
    SCOPED_TRACE(c.error);
    auto request = HttpRequest::Get(server.Url("/slow"));
    request.stallSeconds = c.stallSeconds;
    request.totalTimeoutMs = c.totalTimeoutMs;
    HttpResponse r = Await(engine, http, http.Send(request));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    // A request that timed out must also leave the client's active set, or it would pile up there.
    EXPECT_EQ(http.ActiveCount(), 0u);
  }
}

TEST_F(HttpClientTest, CancelEndsARunningRequestAtOnce) {
  LocalHttpServer server(Stall);
  HttpOperation op = http.Send(HttpRequest::Get(server.Url("/slow")));
  // The server records a request before it stalls, so once one shows up here the cancel is sure to
  // hit a request that is in flight.
  RunUntil(engine, http, [&] { return !server.Received().empty(); });
  ASSERT_EQ(server.Received().size(), 1u);
  EXPECT_FALSE(op.IsDone());
  // Copies of an operation share one state: cancelling through the copy finishes the original too,
  // with no frame run in between.
  HttpOperation copy = op;
  copy.Cancel();
  EXPECT_TRUE(op.IsDone());
  HttpResponse r = op.Result();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(http.ActiveCount(), 0u);
  op.Cancel();  // a second cancel does nothing
  // Later frames must not replace the cancelled result with another outcome.
  engine.RunFrames(3, 0.02f);
  EXPECT_TRUE(op.Result().cancelled);
}

TEST_F(HttpClientTest, BodyLargerThanTheCapFails) {
  // Both framings matter: a Content-Length announces the size in advance, while a chunked body
  // reveals it only as the bytes arrive.
  for (bool chunked : {false, true}) {
    LocalHttpServer server([&](const auto&) {
      Reply r{200, std::string(100000, 'x')};
      r.chunked = chunked;
      return r;
    });
    auto request = HttpRequest::Get(server.Url("/big"));
    request.maxResponseBytes = 50000;
    HttpResponse r = Await(engine, http, http.Send(request));
    EXPECT_FALSE(r.ok) << "chunked " << chunked;
    EXPECT_NE(r.error.find("larger than 50000"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());

    // The cap is inclusive, so a body of exactly 100000 bytes still passes.
    request.maxResponseBytes = 100000;
    r = Await(engine, http, http.Send(request));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body.size(), 100000u);
  }
}

// A hostile server on 127.0.0.1: after reading the request it sends `head` once and then `line`
// over and over, until the client goes away.
class EndlessServer {
 public:
  EndlessServer(std::string head, std::string line) {
    // The socket is bound and listening before the thread starts, so Url is valid and a client can
    // connect as soon as the constructor returns.
    listenFd = BindLoopback(addr);
    ::listen(listenFd, 4);
    thread = std::thread([this, head = std::move(head), line = std::move(line)] {
      // Serves a single connection and then the thread ends, so a second request to the same
      // server would get no answer.
      int fd = ::accept(listenFd, nullptr, nullptr);
      if (fd < 0) return;
      timeval limit{5, 0};  // a client that stops reading must not hang the test
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      // MSG_NOSIGNAL turns a write to a closed connection into an error. Without it SIGPIPE would
      // end the whole test process at the moment the client hangs up.
      bool open = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) > 0;
      while (open && !stop) {
        open = ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) > 0;
        if (open) sent += line.size();
      }
      ::close(fd);
    });
  }
  ~EndlessServer() {
    // The order matters. The flag ends the send loop, the shutdown wakes a thread still blocked in
    // accept, and the descriptor is closed after the join so that its number cannot be reused
    // while the thread still holds it.
    stop = true;
    ::shutdown(listenFd, SHUT_RDWR);
    thread.join();
    ::close(listenFd);
  }
  std::string Url() const { return RootUrl(addr); }
  std::atomic<size_t> sent{0};

 private:
  sockaddr_in addr{};
  int listenFd = -1;
  std::atomic<bool> stop{false};
  std::thread thread;
};

// Headers count against the cap as the body does: a server that never ends them is cut off.
TEST_F(HttpClientTest, EndlessHeadersOrTrailersAreCutOffAtTheCap) {
  struct Case {
    const char* what;
    std::string head;
    std::string line;
  };
  // The first head stops before the blank line, so the filler lines extend the response headers.
  // The second sends a complete chunked body of 5 bytes and its final zero chunk, so the lines
  // that follow count as trailers.
  const Case cases[] = {
      {"headers", "HTTP/1.1 200 OK\r\n", "X-Filler: " + std::string(200, 'h') + "\r\n"},
      {"chunked trailers", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n",
       "X-Trailer: " + std::string(200, 't') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndlessServer server(c.head, c.line);
    auto request = HttpRequest::Get(server.Url());
    request.maxResponseBytes = 4096;
    request.maxHeaderBytes = 4096;
    HttpResponse r = Await(engine, http, http.Send(request));
    EXPECT_FALSE(r.ok);
    // The reported limit is the sum of the two caps, 4096 for the body and 4096 for the headers.
    EXPECT_NE(r.error.find("larger than 8192 bytes with its headers"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(http.ActiveCount(), 0u);
  }
}

TEST_F(HttpClientTest, FollowsAtMostThreeRedirectsAndOnlyToHttp) {
  LocalHttpServer server([](const LocalHttpServer::Request& req) {
    // /hop/N redirects to /hop/N-1; /hop/0 answers.
    if (req.target.rfind("/hop/", 0) == 0) {
      // The number starts after the five characters of /hop/.
      int n = std::stoi(req.target.substr(5));
      if (n == 0) return Reply{200, "arrived"};
      return Reply{302, "", {{"Location", "/hop/" + std::to_string(n - 1)}}};
    }
    if (req.target == "/to-file") return Reply{302, "", {{"Location", "file:///etc/passwd"}}};
    if (req.target == "/to-ftp") return Reply{301, "", {{"Location", "ftp://127.0.0.1/x"}}};
    return Reply{404, ""};
  });
  // /hop/3 passes through 2 and 1 to 0, which takes three redirects and is just allowed. /hop/4
  // would need a fourth.
  HttpResponse r = Await(engine, http, http.Send(HttpRequest::Get(server.Url("/hop/3"))));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "arrived");
  r = Await(engine, http, http.Send(HttpRequest::Get(server.Url("/hop/4"))));
  EXPECT_FALSE(r.ok);
  for (const char* path : {"/to-file", "/to-ftp"}) {
    r = Await(engine, http, http.Send(HttpRequest::Get(server.Url(path))));
    EXPECT_FALSE(r.ok) << path;
    EXPECT_TRUE(r.body.empty()) << path;
  }
  // The limit on schemes applies to the first URL as well as to redirect targets.
  r = Await(engine, http, http.Send(HttpRequest::Get("file:///etc/hostname")));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
}

// A routine that awaits a request the way game code does.
struct Fetcher : Component {
  std::string url;
  HttpResponse response;
  bool finished = false;
  uint64_t finishedFrame = 0;
  // The test assigns url after AddComponent, so this relies on Start running in a later frame and
  // not while the component is added.
  void Start() override { StartCoroutine(Run()); }
  Routine Run() {
    // The routine is suspended here and resumes with the finished response. It needs a current
    // client, which the fixture's engine provides.
    response = co_await HttpClient::Current()->Send(HttpRequest::Get(url));
    finished = true;
  }
};

TEST_F(HttpClientTest, RoutineAwaitsTheResponse) {
  LocalHttpServer server([](const auto&) { return Reply{200, "from routine"}; });
  auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  fetcher->url = server.Url("/r");
  RunUntil(engine, http, [&] { return fetcher->finished; });
  ASSERT_TRUE(fetcher->finished);
  EXPECT_TRUE(fetcher->response.ok);
  EXPECT_EQ(fetcher->response.body, "from routine");
}

TEST_F(HttpClientTest, ManyRequestsAtOnceAllComplete) {
  LocalHttpServer server([](const auto& r) { return Reply{200, r.target}; });
  // The 40 requests are sent before the first wait, so they overlap. Awaiting one of them runs
  // frames that move the others forward too, and each body is matched with its own path to catch
  // mixed-up replies.
  std::vector<HttpOperation> ops;
  for (int i = 0; i < 40; ++i)
    ops.push_back(http.Send(HttpRequest::Get(server.Url("/n/" + std::to_string(i)))));
  for (int i = 0; i < 40; ++i) {
    HttpResponse r = Await(engine, http, ops[i]);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "/n/" + std::to_string(i));
  }
  // Connections are kept and reused rather than opened per request.
  EXPECT_LE(server.ConnectionCount(), 12);
}

// With no HttpClient module in the engine there is nothing to finish the request later, so the
// operation has to come back already done and failed. A default-constructed operation likewise
// gives a failed result.
TEST(HttpWithoutClient, FailsAtOnce) {
  Engine engine;
  HttpOperation op = Http::Send(HttpRequest::Get("http://127.0.0.1:1/"));
  EXPECT_TRUE(op.IsDone());
  EXPECT_FALSE(op.Result().ok);
  EXPECT_EQ(HttpOperation().Result().ok, false);
}

TEST(HttpClientLifetime, OperationOutlivesTheEngine) {
  LocalHttpServer server(Stall);
  // Declared outside the block so that it is still held when the engine and its client are
  // destroyed with the request pending. That teardown has to finish the operation as cancelled,
  // and a cancel afterwards must not need the client.
  HttpOperation op;
  {
    Engine engine;
    auto& http = engine.AddModule<HttpClient>();
    op = Http::Send(HttpRequest::Get(server.Url("/slow")));
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(http.ActiveCount(), 1u);
  }
  EXPECT_TRUE(op.IsDone());
  EXPECT_TRUE(op.Result().cancelled);
  op.Cancel();
}

}  // namespace
}  // namespace pv

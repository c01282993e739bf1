// 1,000 small HTTP requests to a server on 127.0.0.1: one after the other, and all at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "LocalHttpServer.h"
#include "platform/net/HttpClient.h"

namespace {
constexpr int REQUESTS = 1000;

// The function static starts the server on the first call, and both benchmarks then share it until
// the program ends. Calling it ahead of the loop keeps that start out of the timed part.
pv::test::LocalHttpServer& Server() {
  static pv::test::LocalHttpServer server([](const auto&) {
    return pv::test::LocalHttpServer::Reply{200, "{\"ok\":1}"};
  });
  return server;
}

void BM_ThousandRequestsInSequence(benchmark::State& state) {
  pv::HttpClient http;
  auto request = pv::HttpRequest::PostForm(Server().Url("/matchfinder.php"),
                                           {{"action", "randMatch"}, {"playerId", "G:123"}, {"map", "2"}});
  for (auto _ : state) {
    for (int i = 0; i < REQUESTS; ++i) {
      // The wait below finishes this operation before the next one is sent, so at most one request
      // is in flight.
      pv::HttpOperation op = http.Send(request);
      while (!op.IsDone()) http.WaitForActivity(5);
      if (!op.Result().ok) state.SkipWithError("request failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * REQUESTS);
}
BENCHMARK(BM_ThousandRequestsInSequence)->Unit(benchmark::kMillisecond);

void BM_ThousandRequestsAtOnce(benchmark::State& state) {
  pv::HttpClient http;
  auto request = pv::HttpRequest::Get(Server().Url("/api_v3.php?app=com.kelvara.pavolette&v=47"));
  for (auto _ : state) {
    // Holding the operations here lets their results be checked once the client has no active
    // requests left.
    std::vector<pv::HttpOperation> ops;
    ops.reserve(REQUESTS);
    for (int i = 0; i < REQUESTS; ++i) ops.push_back(http.Send(request));
    while (http.ActiveCount() > 0) http.WaitForActivity(5);
    for (const auto& op : ops)
      if (!op.Result().ok) state.SkipWithError("request failed");
  }
  // Counts requests, not loop passes: 10 iterations report 10,000 items.
  state.SetItemsProcessed(state.iterations() * REQUESTS);
}
BENCHMARK(BM_ThousandRequestsAtOnce)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

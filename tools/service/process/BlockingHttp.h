#pragma once
// A small blocking HTTP client on libcurl for tests and benchmarks that talk to the service from
// plain threads. One object keeps its connection open between requests; use one per thread.
#include <string>
#include <utility>
#include <vector>

namespace pv::service {

struct BlockingPart {
  std::string name;
  std::string value;
  std::string fileName{};  // set for a file part
  std::string contentType{};
};

struct BlockingResult {
  long status = 0;  // 0: no answer
  std::string body;
};

class BlockingHttp {
 public:
  BlockingHttp();
  ~BlockingHttp();
  BlockingHttp(const BlockingHttp&) = delete;
  BlockingHttp& operator=(const BlockingHttp&) = delete;

  BlockingResult Get(const std::string& url);
  BlockingResult PostForm(const std::string& url,
                          const std::vector<std::pair<std::string, std::string>>& fields);
  BlockingResult PostMultipart(const std::string& url, const std::vector<BlockingPart>& parts);

 private:
  BlockingResult Perform();
  void* curl;
};

}  // namespace pv::service

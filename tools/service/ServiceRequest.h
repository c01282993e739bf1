#pragma once
// A request as the handlers see it, after the HTTP layer has read and decoded it, and their answer.
#include <string>
#include <vector>

namespace pv::service {

// One decoded form field or multipart part; names may repeat and keep their order.
struct FormField {
  std::string name;
  std::string value;
  std::string fileName;  // set for a file part
  bool isFile = false;
};

struct ServiceRequest {
  std::string method;
  std::string path;     // without the query
  std::string address;  // the peer's address
  std::vector<FormField> fields;
  bool formUnreadable = false;  // a body the form decoder does not take
};

struct ServiceResponse {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;

  static ServiceResponse Text(int status, std::string body) {
    return {status, "text/plain; charset=utf-8", std::move(body) + "\n"};
  }
};

}  // namespace pv::service

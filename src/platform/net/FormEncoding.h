#pragma once
// application/x-www-form-urlencoded bodies, as browsers write them: letters, digits and "*-._"
// stay, a space becomes "+", every other byte is %XX with upper-case hex digits.
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace pv {

std::string FormEncodeComponent(std::string_view text);
// name=value pairs joined by "&", in the given order.
std::string FormEncode(const HttpRequest::Fields& fields);

}  // namespace pv

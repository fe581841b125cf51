// The outcome of one game-server call, with the reading of the reply's status.
#pragma once
#include <optional>
#include <string>

#include "core/server/HttpRequestType.h"
#include "core/server/NetworkError.h"

enum class HttpResponseResult { Error = 0, HttpError = 1, NetworkError = 2, Ok = 3 };

class HttpResponse {
public:
    HttpRequestType requestType = HttpRequestType::Error;
    HttpResponseResult result = HttpResponseResult::Error;
    std::string data;  // the reply body, only when result is Ok

    // Refused by the server (status below 0, an empty body counts as -1) or an HTTP error.
    bool IsError() const;
    // NetworkError whenever the device has no network at all; then HttpError for a refusal or a
    // failed transport; Ok otherwise.
    HttpResponseResult GetErrorType() const;
    const NetworkError& GetDataError() const;

private:
    mutable std::optional<NetworkError> networkDataAsError;
};

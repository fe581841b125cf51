/*
 * Judges a reply by its transport result and by the status in its body, which is parsed once on
 * first use and then kept, so data must be final before the first question.
 */
#include "core/server/HttpResponse.h"

#include "engine/platform/Platform.h"

const NetworkError& HttpResponse::GetDataError() const {
    if (!networkDataAsError) {
        if (data.empty()) {
            networkDataAsError = NetworkError{-1};
        } else {
            // A body that is no JSON, or lacks the field, reads as 0.
            networkDataAsError = engine::Json::Read<NetworkError>(data);
        }
    }
    return *networkDataAsError;
}

bool HttpResponse::IsError() const {
    return GetDataError().result < 0 || result == HttpResponseResult::HttpError;
}

HttpResponseResult HttpResponse::GetErrorType() const {
    if (engine::Platform::device().internetReachability() == engine::NetworkReachability::NotReachable)
        return HttpResponseResult::NetworkError;
    // A transport failure leaves the body empty, which counts as -1, so a time-out on a connected
    // device ends here as HttpError.
    if (GetDataError().result < 0) return HttpResponseResult::HttpError;
    if (result == HttpResponseResult::HttpError) return HttpResponseResult::HttpError;
    if (result == HttpResponseResult::NetworkError) return HttpResponseResult::NetworkError;
    return HttpResponseResult::Ok;
}

#pragma once
#include <memory>

#include "platform/sdk/ReviewInfo.h"

namespace engine {

enum class ReviewErrorCode {
    NoError,
    StoreNotFound,
    ServiceUnavailable,
    InvalidRequest,
    InternalError
};

const char* ReviewErrorCodeName(ReviewErrorCode code);

// The answer to a review-flow request: an error code, and the handle when there was no error.
struct ReviewResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::shared_ptr<const ReviewInfo> info;
};

}  // namespace engine

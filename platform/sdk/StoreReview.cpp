/*
 * Answers review calls from the runtime's settings. Each call returns a pending SdkTask at once,
 * and SdkRuntime::After completes it later. A successful request yields the info handle that
 * LaunchReviewFlow needs, so callers request first, then launch.
 */
#include "platform/sdk/StoreReview.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/SdkRuntime.h"

namespace engine {

// The destructor uses this raw pointer again, so the runtime must outlive the service.
StoreReview::StoreReview() : _runtime(&SdkRuntime::Get()) {}

StoreReview::~StoreReview() {
    _runtime->StopWorker();
}

StoreReview& StoreReview::Get() {
    return Engine::Get().Service<StoreReview>();
}

SdkTask<ReviewResult> StoreReview::RequestReviewFlow() {
    ++_requests;
    SdkTask<ReviewResult> task;
    ReviewErrorCode error = _runtime->settings.review.requestError;
    ReviewResult result{error, nullptr};
    // Only a successful request uses up an id; after an error info stays null, and launching with
    // it gives InvalidRequest.
    if (error == ReviewErrorCode::NoError)
        result.info = std::make_shared<const ReviewInfo>(ReviewInfo{_nextInfoId++});
    Debug::Log("store review: review flow requested");
    _runtime->After(_runtime->settings.review.latency, EventThread::Main, [task, result] {
        Debug::Log(std::string("store review: request answered with ") +
                   ReviewErrorCodeName(result.error));
        task.SetResult(result);
    });
    return task;
}

SdkTask<ReviewErrorCode> StoreReview::LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info) {
    SdkTask<ReviewErrorCode> task;
    // The refusal arrives as a result, not a fault, so IsCompletedSuccessfully() is true here too;
    // it isn't counted as a launch.
    if (!info) {
        Debug::LogWarning("store review: launch without a review handle");
        _runtime->After(0.0, EventThread::Main,
                        [task] { task.SetResult(ReviewErrorCode::InvalidRequest); });
        return task;
    }
    ++_launches;
    _runtime->After(_runtime->settings.review.latency, EventThread::Main, [task] {
        Debug::Log("store review: review dialog shown and closed");
        task.SetResult(ReviewErrorCode::NoError);
    });
    return task;
}

}  // namespace engine

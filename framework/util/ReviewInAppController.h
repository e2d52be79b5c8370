#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/sdk/StoreReview.h"

// Asks the store for its in-app review dialog.
class ReviewInAppController : public engine::Component {
public:
    // actionErorr runs when the request fails (may be empty).
    void ShowReview(std::function<void()> actionErorr);

private:
    engine::StoreReview* _reviewManager = nullptr;
    engine::SdkTask<engine::ReviewResult> playReviewInfoAsyncOperation;
};

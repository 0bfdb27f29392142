#pragma once

struct PublishContext;

// The step before publishing that offers to upload the entry's local images
// and rewrites their addresses. False when publishing is to stop.
bool offerImageUpload(const PublishContext& context);

#pragma once

struct PublishContext;

// The step before publishing that offers to upload the entry's local images
// by FTP and rewrites their addresses to the account's web address for them.
// False when publishing is to stop: the user cancelled, an FTP value of the
// account is missing, or files did not arrive and the user chose not to
// publish, in which case the entry is back as it was. A rewritten entry stays
// marked as not saved.
bool offerImageUpload(const PublishContext& context);

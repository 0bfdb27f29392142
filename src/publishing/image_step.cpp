#include "publishing/image_step.h"

// Images are not uploaded yet: the entry goes to the server with the image
// addresses it holds.
bool offerImageUpload(const PublishContext&)
{
    return true;
}

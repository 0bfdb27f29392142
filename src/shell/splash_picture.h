#pragma once

#include <QPixmap>
#include <QSize>

// The picture of the start-up window: the product name beside a quill.
QPixmap splashPicture(const QSize& size);

#pragma once

#include "protocol/tblog.h"

#include <vector>

// The user's blogs in the order of the answer. Blogs are values: whoever keeps
// one (a list box entry, a dialog) keeps its own copy after the list is gone.
class TBlogList {
public:
    void Add(TBlog blog) { m_blogs.push_back(std::move(blog)); }
    int Count() const { return int(m_blogs.size()); }
    const TBlog& Items(int index) const { return m_blogs.at(size_t(index)); }
    auto begin() const { return m_blogs.begin(); }
    auto end() const { return m_blogs.end(); }

private:
    std::vector<TBlog> m_blogs;
};

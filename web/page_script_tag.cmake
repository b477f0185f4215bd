# The page's script tag without the type attribute Emscripten gives it, which
# is the default and which HTML validators flag.
# usage: cmake -DPAGE=page.html -P page_script_tag.cmake
file(READ ${PAGE} page)
string(REPLACE "<script async type=\"text/javascript\" src=" "<script async src=" page "${page}")
file(WRITE ${PAGE}.new "${page}")
file(RENAME ${PAGE}.new ${PAGE})

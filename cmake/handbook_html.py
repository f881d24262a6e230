#!/usr/bin/python3
"""Turns the handbook (Markdown) into the page's handbuch.html:
    handbook_html.py HANDBUCH.md VERSION OUT.html
Needs Debian's python3-markdown."""
import html
import sys

import markdown
from markdown.extensions.toc import slugify_unicode


def main():
    source, version, out = sys.argv[1:4]
    with open(source, encoding="utf-8") as f:
        text = f.read().replace("@PROJECT_VERSION@", version)
    # Anchors keep their umlauts, as the links of the contents do.
    body = markdown.markdown(text, extensions=["tables", "toc", "fenced_code"],
                             extension_configs={"toc": {"slugify": slugify_unicode}},
                             output_format="html")
    title = html.escape("KALMERANTO 1993 – Handbuch")
    page = f"""<!doctype html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
  body {{ max-width: 50em; margin: 2em auto; padding: 0 1em; font: 16px/1.5 sans-serif; }}
  table {{ border-collapse: collapse; }}
  th, td {{ border: 1px solid #999; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }}
  code, pre {{ background: #eee; }}
  pre {{ padding: 0.5em; overflow-x: auto; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""
    with open(out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()

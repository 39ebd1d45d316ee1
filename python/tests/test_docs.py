"""Every Python snippet of docs/python.md and the README runs, in order, in an empty folder."""

import os
import re

import pytest

from conftest import SOURCE_DIR


def snippets(page):
    with open(os.path.join(SOURCE_DIR, page), encoding="utf-8") as f:
        return re.findall(r"```python\n(.*?)```", f.read(), re.S)


@pytest.mark.parametrize("page", ["docs/python.md", "README.md"])
def test_the_snippets_of_a_page_run(page, tmp_path, monkeypatch, capsys):
    blocks = snippets(page)
    assert blocks, f"{page} has no Python snippet"
    os.symlink(os.path.join(SOURCE_DIR, "examples"), tmp_path / "examples")
    monkeypatch.chdir(tmp_path)
    namespace = {}
    for block in blocks:
        exec(compile(block, page, "exec"), namespace)
    written = [name for name in os.listdir(tmp_path) if name != "examples"]
    for name in written:
        assert os.path.getsize(tmp_path / name) > 0, name

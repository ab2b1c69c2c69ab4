# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test deps build-release build-dev

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

play: build-release
	./build/release/spinward

test: build-dev
	ctest --preset dev -j $(JOBS)

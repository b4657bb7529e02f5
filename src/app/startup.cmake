target_sources(ecuui PRIVATE)

// Drawing of the mosaic and the production outputs.
